// The answers file of an official exam: its dated name, its content, the name used when every
// name of the day is taken, names at which something else stands, many programs ending at once,
// and a program killed while it writes.

#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "bank_builder.h"
#include "data_fixture.h"
#include "documents/answers_file.h"
#include "documents/reference_file.h"
#include "exam/composition.h"
#include "platform/files.h"
#include "platform/output_device.h"
#include "run/set_composition.h"
#include "test_support.h"

namespace {

// Moves the process into a fresh fixture directory, since the tests have write_answers_file() put
// its file under a bare name in the current directory. The destructor body runs before the member
// dir is destroyed, so the process has already left the directory when the fixture ends.
struct InDirectory {
    DataDir dir;
    char previous[4096];
    InDirectory() {
        // An empty string marks that the starting directory is unknown; the destructor then stays
        // where it is instead of calling chdir() with garbage.
        if (!getcwd(previous, sizeof previous)) previous[0] = 0;
        EXPECT_EQ(chdir(dir.path.c_str()), 0);
    }
    ~InDirectory() {
        if (previous[0] && chdir(previous) != 0) ADD_FAILURE() << "cannot return to " << previous;
    }
};

// Sets up the global exam state that write_answers_file() reads. The default shape is one group
// with two entries of 4, which makes 4 + 4 = 8 statements and so the "8/8" the tests look for.
void answered_exam(const std::vector<GroupShape>& shape = {{{4, 4}}}) {
    build_bank(0, shape);
    std::strcpy(bank_title, "Pankki");
    std::strcpy(exam_identification, "KOE");
    std::strcpy(exam_location, "Espoo");
    std::strcpy(exam_supervisor, "Valvoja");
    std::strcpy(examinee_name, "Nimi");
    compose_exam_set(EveryStatement);
    // Answering with the statement's own kind makes each answer right. This has to follow
    // compose_exam_set(), because the loop runs over the composed set.
    for (int i = 0; i < statement_count; ++i) statements[i].answer = statements[i].kind;
    program.language = program.print_language = 0;
    // The fixed day gives the name stem E961231: two digits each for year, month and day. The
    // tests set the date back with zeros at their end.
    script_set_today(1996, 12, 31);
}

TEST(AnswersFile, TakesTheFirstFreeNameOfTheDay) {
    InDirectory here;
    answered_exam();
    // Takes the suffixes 000 to 004, so the first free one is 005.
    for (int n = 0; n <= 4; ++n) here.dir.write("E961231.00" + std::to_string(n), "old");
    start_with_keys("Enter");
    write_answers_file();
    std::string file = here.dir.read("E961231.005");
    ASSERT_FALSE(file.empty());
    // The first line is 6 spaces, a 21-letter word, " KOE" and CR LF: 6 + 21 + 4 + 2 = 33 bytes.
    // The file is in CP437, where 0x94 is the letter ö.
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
    // Uses up the whole three-digit range, 1000 names, so no dated name is left and the fallback
    // has to be taken.
    for (int n = 0; n <= 999; ++n) {
        std::snprintf(name, sizeof name, "E961231.%03d", n);
        here.dir.write(name, "");
    }
    start_with_keys("Enter");
    write_answers_file();
    EXPECT_TRUE(screen_shows("Tentin vastaukset ovat nyt tiedostossa TMP"));
    bool found = false;
    // The rest of the fallback name is not fixed here, so it is read off the screen: from "TMP" to
    // the end of the row is taken as the file name.
    for (int y = 1; y <= 25 && !found; ++y) {
        std::string row = screen_row(y);
        size_t at = row.find("TMP");
        if (at == std::string::npos) continue;
        found = true;
        EXPECT_NE(here.dir.read(row.substr(at)).find("Tulos 8/8"), std::string::npos) << row.substr(at);
    }
    EXPECT_TRUE(found);
    script_set_today(0, 0, 0);
}

// The answers file names in the directory.
std::vector<std::string> answers_files(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    // A directory that cannot be opened gives an empty list. E begins the dated names and T the
    // fallback names, so a writer that had to fall back is counted too.
    while (dirent* e = d ? readdir(d) : nullptr)
        if (e->d_name[0] == 'E' || e->d_name[0] == 'T') names.push_back(e->d_name);
    if (d) closedir(d);
    // readdir() promises no order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Whatever occupies suffix 000, even in small letters, must make the writer go on to 001 without
// following, replacing or changing it.
TEST(AnswersFile, AnythingStandingAtANameTakesIt) {
    const struct {
        const char* label;
        const char* name;
        void (*make)(const char* name);
    } cases[] = {
        {"a directory", "E961231.000", [](const char* n) { mkdir(n, 0755); }},
        {"a symbolic link that leads nowhere", "E961231.000", [](const char* n) { (void)!symlink("../outside", n); }},
        {"a looping symbolic link", "E961231.000", [](const char* n) { (void)!symlink(n, n); }},
        {"a FIFO", "E961231.000", [](const char* n) { mkfifo(n, 0600); }},
        {"a file in small letters", "e961231.000", [](const char* n) { std::fclose(std::fopen(n, "w")); }},
    };
    for (const auto& c : cases) {
        InDirectory here;
        // Working one level down keeps the link target "../outside" within the fixture directory,
        // where the test can look for a file written through the link.
        mkdir("in", 0755);
        ASSERT_EQ(chdir("in"), 0);
        answered_exam();
        c.make(c.name);
        struct stat standing;
        // lstat() looks at the link itself; stat() would fail on the dangling and the looping
        // link. The result is kept to compare with afterwards.
        ASSERT_EQ(lstat(c.name, &standing), 0) << c.label;
        start_with_keys("Enter");
        write_answers_file();
        EXPECT_TRUE(screen_shows("Tentin vastaukset ovat nyt tiedostossa E961231.001")) << c.label;
        EXPECT_NE(here.dir.read("in/E961231.001").find("Tulos 8/8"), std::string::npos) << c.label;
        struct stat st;
        EXPECT_NE(lstat(here.dir.file("outside").c_str(), &st), 0) << c.label << ": written outside";
        ASSERT_EQ(lstat(c.name, &st), 0) << c.label;
        // Mode holds the file type as well as the permissions, so a link or FIFO replaced by a
        // regular file would show here.
        EXPECT_EQ(st.st_mode, standing.st_mode) << c.label;
        EXPECT_EQ(st.st_size, standing.st_size) << c.label;
        script_set_today(0, 0, 0);
    }
}

TEST(AnswersFile, ManyExamsEndingAtOnceKeepEveryAnswersFile) {
    InDirectory here;
    answered_exam();
    // Set before the forks, so each child starts with its own copy of the key script.
    start_with_keys("Enter");
    // Stays below the 1000 dated names, so each writer can get one without the fallback.
    constexpr int kExams = 400;
    // Every writer waits until the pipe closes, so that all of them end their exams at once.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> writers;
    for (int i = 0; i < kExams; ++i) {
        pid_t pid = fork();
        if (pid == 0) {
            // The read below sees the end of the pipe only when no write end is open anywhere, so
            // a child must drop its inherited copy or it would wait for itself.
            close(start[1]);
            char byte;
            (void)!read(start[0], &byte, 1);
            // A different name per writer lets the files be told apart later.
            std::snprintf(examinee_name, sizeof examinee_name, "Nimi %d", i);
            write_answers_file();
            // _exit() skips the destructors, so a child does not clean up the directory its
            // siblings still use. The exit code carries its result to the parent.
            _exit(screen_shows("Tentin vastaukset ovat nyt tiedostossa E961231.") ? 0 : 1);
        }
        ASSERT_GT(pid, 0);
        writers.push_back(pid);
    }
    close(start[0]);
    // Closing the parent's write end is the starting signal.
    close(start[1]);
    int succeeded = 0;
    for (pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        succeeded += WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    EXPECT_EQ(succeeded, kExams);
    std::vector<std::string> files = answers_files(here.dir.path);
    EXPECT_EQ(files.size(), static_cast<size_t>(kExams));
    std::set<std::string> examinees;
    for (const std::string& name : files) {
        std::string file = here.dir.read(name);
        EXPECT_EQ(file.substr(file.size() - 3), "\r\n\f") << name;
        size_t at = file.find("Tutkittavan nimi: ");
        ASSERT_NE(at, std::string::npos) << name;
        // Cuts from the label to the end of its line. The set drops duplicates, so 400 entries
        // mean 400 different examinees, not one saved twice in another's place.
        examinees.insert(file.substr(at, file.find('\r', at) - at));
    }
    EXPECT_EQ(examinees.size(), static_cast<size_t>(kExams));  // no one's answers lost
    script_set_today(0, 0, 0);
}

TEST(AnswersFile, AProgramKilledWhileWritingLeavesNoCutFile) {
    InDirectory here;
    // Four groups of 15 entries of 4 make 240 statements, enough for a file longer than two output
    // blocks, so a kill can also fall between block writes.
    answered_exam(std::vector<GroupShape>(4, GroupShape{std::vector<int>(15, 4)}));
    start_with_keys("Enter");
    write_answers_file();
    const std::string complete = here.dir.read("E961231.000");
    ASSERT_GT(complete.size(), 2 * kOutputBlockSize);
    // Frees suffix 000 again, so the later writers aim at the same name as the reference copy.
    unlink("E961231.000");
    // The file size limit kills the writer (SIGXFSZ) once it has written that many bytes.
    std::vector<size_t> limits;
    // Steps by one byte up to 64, then by 97 (64, 161, 258 and so on) to keep the number of forks
    // down. The next loop adds each size around the end.
    for (size_t n = 0; n <= complete.size() + 1; n += n < 64 ? 1 : 97) limits.push_back(n);
    for (size_t n = complete.size() - 8; n <= complete.size() + 1; ++n) limits.push_back(n);
    for (size_t limit : limits) {
        pid_t pid = fork();
        if (pid == 0) {
            // Set in the child alone; the parent must still be able to write files of full length.
            rlimit small = {limit, limit};
            setrlimit(RLIMIT_FSIZE, &small);
            start_with_keys("Enter");
            write_answers_file();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // No file at all is a good outcome; a visible one must equal the reference byte for byte.
        // It is then removed, so that it cannot pass for the next writer's.
        for (const std::string& name : answers_files(here.dir.path)) {
            EXPECT_EQ(here.dir.read(name), complete) << name << " after " << limit << " bytes";
            unlink(here.dir.file(name).c_str());
        }
    }
    // The temporaries the killed writers left go with the next save in the directory.
    start_with_keys("Enter");
    write_answers_file();
    std::vector<std::string> left;
    DIR* d = opendir(here.dir.path.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
        if (e->d_name[0] == '.' && e->d_name[1] != '.' && e->d_name[1]) left.push_back(e->d_name);
    if (d) closedir(d);
    EXPECT_EQ(left, std::vector<std::string>{}) << left.size() << " hidden files left";
    EXPECT_EQ(here.dir.read("E961231.000"), complete);
    script_set_today(0, 0, 0);
}

}  // namespace
