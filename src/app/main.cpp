// Entry point of ratko: --help and --version, then the console and the program.

#include <cstdio>
#include <cstring>

#include "app/startup.h"
#include "console/description.h"
#include "console/screen_layout.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/process.h"
#include "state/program_state.h"
#include "text/start_texts.h"

namespace {

// The single %s takes the version when main passes this text to snprintf as the format, so a
// literal percent sign added here would have to be doubled.
const char kUsage[] =
    "ratko %s - radioamatööritutkinnon T1/T2-harjoitusohjelma / övningsprogram för T1/T2\n"
    "\n"
    "Käyttö / Användning: ratko [SU|SV] [BW] [0]\n"
    "  SU, SV   kieli suomi tai ruotsi / språk finska eller svenska\n"
    "  BW       mustavalkoiset värit / svartvita färger\n"
    "  0        ilmoita väittämätiedostojen NUL-merkit / rapportera NUL-tecken i påståendefilerna\n"
    "  --help, --version\n";

}  // namespace

int main(int argc, char** argv) {
    process_start(argc, argv);
    con_set_closing_prompt(start_text::kClosingPrompt);
    // The first --help or --version wins wherever it stands: "ratko SU --version" prints the
    // version and returns before backend_open. Other arguments are passed over here and left to
    // run_program.
    for (int i = 1; i < argc; ++i) {
        const char* format = std::strcmp(argv[i], "--help") == 0      ? kUsage
                             : std::strcmp(argv[i], "--version") == 0 ? "ratko %s\n"
                                                                      : nullptr;
        if (format == nullptr) continue;
        // "2.00" in place of "%s" lengthens the usage text by two characters, so the 16 spare
        // bytes hold a version of up to 18 characters; snprintf would cut a longer one.
        char text[sizeof kUsage + 16];
        std::snprintf(text, sizeof text, format, kProgramVersion);
        if (!process_write_text(kStandardOutput, text)) std_out_failed();
        con_hold_before_closing();
        return 0;
    }
    con_set_size_request(size_request_line);
    con_set_describer(publish_description);
    backend_open();
    int code = run_program(argc, argv);
    con_shutdown();
    return code;
}
