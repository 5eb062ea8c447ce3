// ratko-seal: makes and checks official data files. Sealing writes the content, a Ctrl-Z and the
// checksum (high byte first); --from-utf8 first turns UTF-8 text into CP437 with CR LF line ends;
// --check tells whether a file is official, exactly as the program's reader decides it; --lint
// reports what the writer of a statement bank should mend (bank_lint.h).

#include <cstring>
#include <string>
#include <vector>

#include "bank_lint.h"
#include "platform/process.h"
#include "official_file.h"
#include "seal_files.h"
#include "seal_streams.h"

namespace {

enum ExitCode { kOk = 0, kNotOfficial = 1, kBadInput = 2 };

void usage() {
    seal_print_error(
        "usage: ratko-seal [--from-utf8] IN OUT   seal IN into the official data file OUT\n"
        "       ratko-seal --check FILE           exit 0 when FILE is official, else 1\n"
        "       ratko-seal --lint FILE [--as NAME] [--against OTHER]\n"
        "                                         report what to mend in the statement bank FILE\n"
        "                                         (UTF-8 source or sealed); NAME, when FILE is\n"
        "                                         not so named: T1.TXT, T1S.TXT, T2.TXT or T2S.TXT;\n"
        "                                         OTHER, the other module's bank: claims of FILE\n"
        "                                         that repeat one of it\n");
}

int refuse(const std::string& problem) {
    seal_complain(problem);
    return kBadInput;
}

int seal(const std::string& in_path, const std::string& out_path, bool from_utf8) {
    Bytes in, content, sealed;
    std::string problem;
    if (!read_regular_file(in_path, in, problem)) return refuse(problem);
    if (from_utf8) {
        if (!convert_from_utf8(in, content, problem)) return refuse(in_path + " " + problem);
    } else {
        content = std::move(in);
    }
    if (!seal_content(content, sealed, problem)) return refuse(in_path + " " + problem);
    if (!replace_file(out_path, sealed, problem)) return refuse(problem);
    return kOk;
}

int check(const std::string& path) {
    Bytes bytes;
    std::string problem;
    if (!read_regular_file(path, bytes, problem)) return refuse(problem);
    if (const char* reason = official_problem(bytes)) {
        seal_print(path + ": not official (" + reason + ")\n");
        return kNotOfficial;
    }
    seal_print(path + ": official\n");
    return kOk;
}

// --lint FILE [--as NAME] [--against OTHER]: the bank file the program would take FILE for, and
// the other module's bank to compare it with.
int lint(const std::vector<std::string>& args) {
    std::string file, name, against;
    bool ok = args.size() >= 2 && args[1].rfind("--", 0) != 0;
    if (ok) file = args[1];
    for (size_t i = 2; ok && i < args.size(); i += 2) {
        std::string* value = args[i] == "--as" ? &name : args[i] == "--against" ? &against : nullptr;
        ok = value && value->empty() && i + 1 < args.size() && !args[i + 1].empty();
        if (ok) *value = args[i + 1];
    }
    if (!ok) {
        usage();
        return kBadInput;
    }
    std::string bank = bank_name_of(name.empty() ? file : name);
    if (bank.empty())
        return refuse((name.empty() ? file : name) +
                      " is not named as a bank (T1.TXT, T1S.TXT, T2.TXT or T2S.TXT); say which with --as");
    std::string other = other_module_bank(bank);
    std::string against_bank = bank_name_of(against);
    if (!against.empty() && !against_bank.empty() && against_bank != other)
        return refuse(bank + " is compared with the other module's bank in its language, " + other + ", not " +
                      against_bank);
    return lint_bank(file, bank, against);
}

int run(std::vector<std::string> args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        usage();
        return kOk;
    }
    if (args.size() == 2 && args[0] == "--check") return check(args[1]);
    if (!args.empty() && args[0] == "--lint") return lint(args);
    bool from_utf8 = !args.empty() && args[0] == "--from-utf8";
    if (from_utf8) args.erase(args.begin());
    if (args.size() != 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        usage();
        return kBadInput;
    }
    return seal(args[0], args[1], from_utf8);
}

}  // namespace

int main(int argc, char** argv) {
    process_start(argc, argv);
    int code = run(std::vector<std::string>(argv + 1, argv + argc));
    // A result that never reached its reader is no result: a check or lint into a full disk.
    if (int error = seal_output_error())
        return refuse(std::string("cannot write to standard output: ") + std::strerror(error));
    return code;
}
