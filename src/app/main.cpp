// Entry point of ratko: --help and --version, then the console and the program.

#include <cstdio>
#include <cstring>

#include "app/program_state.h"
#include "platform/backend.h"
#include "platform/console.h"

namespace {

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
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf(kUsage, kProgramVersion);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("ratko %s\n", kProgramVersion);
            return 0;
        }
    }
    backend_open();
    int code = run_program(argc, argv);
    con_shutdown();
    return code;
}
