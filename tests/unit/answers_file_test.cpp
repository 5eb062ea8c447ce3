// The answers file of an official exam: its dated name, its content, and the name used when every
// name of the day is taken.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "bank_builder.h"
#include "data_fixture.h"
#include "exam/composition.h"
#include "exam/reference_file.h"
#include "paper/series_driver.h"
#include "platform/files.h"
#include "test_support.h"

namespace {

// Checks that the answers of a finished exam are written to a file named after the day, and to a
// differently named one when all the day's names exist. Each test first moves the process into its
// own data directory, so that names without a path land there, then sets up the answered exam and
// the taken names before it calls write_answers_file. The result is read back from both the
// directory and the scripted screen.
struct InDirectory {
    DataDir dir;
    char previous[4096];
    InDirectory() {
        // An empty first character marks the old directory as unknown, and the destructor then
        // skips the return.
        if (!getcwd(previous, sizeof previous)) previous[0] = 0;
        EXPECT_EQ(chdir(dir.path.c_str()), 0);
    }
    ~InDirectory() {
        // The destructor body runs before dir is destroyed, so the process has left the directory
        // by then.
        if (previous[0] && chdir(previous) != 0) ADD_FAILURE() << "cannot return to " << previous;
    }
};

void answered_exam() {
    build_bank(0, {{{4, 4}}});
    std::strcpy(bank_title, "Pankki");
    std::strcpy(exam_identification, "KOE");
    std::strcpy(exam_location, "Espoo");
    std::strcpy(exam_supervisor, "Valvoja");
    std::strcpy(examinee_name, "Nimi");
    compose_exam_set(EveryStatement);
    // Answering with the statement's own kind makes every claim right: two stems of four claims
    // give the 8/8 looked for below.
    for (int i = 0; i < statement_count; ++i) statements[i].answer = statements[i].kind;
    program.language = program.print_language = 0;
    script_set_today(1996, 12, 31);
}

TEST(AnswersFile, TakesTheFirstFreeNameOfTheDay) {
    InDirectory here;
    answered_exam();
    // Suffixes 000 to 004 are taken, so 005 is the first free one.
    for (int n = 0; n <= 4; ++n) here.dir.write("E961231.00" + std::to_string(n), "old");
    start_with_keys("Enter");
    write_answers_file();
    std::string file = here.dir.read("E961231.005");
    ASSERT_FALSE(file.empty());
    // Six spaces, 21 characters of title, a space, KOE and CR LF make 33.
    EXPECT_EQ(file.substr(0, 33), "      Radioamat\x94\x94ritutkinto KOE\r\n");
    EXPECT_NE(file.find("31.12.1996"), std::string::npos);
    EXPECT_NE(file.find("      Tulos 8/8\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\f      Radioamat"), std::string::npos);  // then the answered copy
    EXPECT_EQ(file.substr(file.size() - 3), "\r\n\f");
    EXPECT_TRUE(screen_shows("Tentin vastaukset ovat nyt tiedostossa E961231.005"));
    script_set_today(0, 0, 0);
}

TEST(AnswersFile, EveryNameTakenStillKeepsTheAnswers) {
    InDirectory here;
    answered_exam();
    char name[16];
    // Three digits allow 1000 suffixes, and this loop uses them all.
    for (int n = 0; n <= 999; ++n) {
        std::snprintf(name, sizeof name, "E961231.%03d", n);
        here.dir.write(name, "");
    }
    start_with_keys("Enter");
    write_answers_file();
    EXPECT_TRUE(screen_shows("Tentin vastaukset ovat nyt tiedostossa TMP"));
    bool found = false;
    for (int y = 1; y <= 25 && !found; ++y) {
        std::string row = screen_row(y);
        size_t at = row.find("TMP");
        if (at == std::string::npos) continue;
        found = true;
        // Everything from TMP to the end of the row is taken as the file name.
        EXPECT_NE(here.dir.read(row.substr(at)).find("Tulos 8/8"), std::string::npos) << row.substr(at);
    }
    EXPECT_TRUE(found);
    script_set_today(0, 0, 0);
}

}  // namespace
