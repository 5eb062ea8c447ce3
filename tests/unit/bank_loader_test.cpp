// The statement bank loader with its load report: records, groups, texts and counts, the refused
// explanation, the limits of the tables, Esc during the load and the fatal ends.

#include <gtest/gtest.h>

#include <cstring>

#include "bank/bank_loader.h"
#include "bank/load_report.h"
#include "bank/statement_file.h"
#include "console/screen_layout.h"
#include "data_fixture.h"
#include "test_support.h"

namespace {

const char* const kTwoGroups =
    "Sample\"2026-12\n"
    "01000 * Ohm\n"
    "01001 % Which hold?\n"
    "01001A+ One\n"
    "01001A! Because\n"
    "it is so.\n"
    "01001B- Two\n"
    "01001C+ Three\n"
    "01001D- Four\n"
    "02000 * Power\n"
    "02001 % Stem\n"
    "02001A+ a\n02001B+ b\n02001C- c\n02001D- d\n02001E+ e\n";

int load(const std::string& file_content, const std::string& keys = "Enter", int module = 0) {
    DataDir dir;
    dir.write(module == 0 ? "T1.TXT" : "T2.TXT", sealed(file_content));
    start_with_keys(keys);
    return load_bank(module, 0);
}

TEST(BankLoader, LoadsRecordsGroupsAndTexts) {
    EXPECT_EQ(load(kTwoGroups), 1);
    EXPECT_STREQ(bank_title, "Sample");
    EXPECT_STREQ(bank_subtitle, "2026-12");
    ASSERT_EQ(statement_count, 11);
    ASSERT_EQ(group_count, 2);
    EXPECT_EQ(groups[0].number, 1);
    EXPECT_STREQ(groups[0].title, "Ohm");
    EXPECT_EQ(groups[0].group_stem_count, 1);
    EXPECT_EQ(groups[0].group_claim_count, 4);
    EXPECT_EQ(groups[1].number, 2);
    EXPECT_EQ(groups[1].group_claim_count, 5);

    const Statement& stem = statements[0];
    EXPECT_EQ(stem.kind, '%');
    EXPECT_EQ(stem.claim_count, 4);
    EXPECT_STREQ(stem.text, "Which hold?");
    const Statement& a = statements[1];
    EXPECT_EQ(a.kind, '+');
    EXPECT_EQ(a.letter, 'A');
    EXPECT_EQ(a.answer, '?');
    EXPECT_STREQ(a.text, "One");
    ASSERT_NE(a.explanation, nullptr);
    EXPECT_STREQ(a.explanation, "Because it is so.");
    EXPECT_EQ(a.line_count, 2);  // its own line and the explanation's
    EXPECT_EQ(statements[2].explanation, nullptr);
    // The last claim of a group also counts the next group's title line.
    EXPECT_EQ(statements[4].line_count, 2);
    EXPECT_EQ(statements[5].group_slot, 1);
    EXPECT_EQ(statements[5].number, 1);
    EXPECT_EQ(bank_file_size[0], static_cast<long>(sealed(kTwoGroups).size()));
    EXPECT_EQ(bank_file_size[1], -1);
}

TEST(BankLoader, ReportRows) {
    load(kTwoGroups);
    EXPECT_EQ(screen_row(5), std::string(17, ' ') + "Sample");
    EXPECT_EQ(screen_row(7), "          V\x84itery" "hm\x84" + std::string(48, ' ') + "V\x84itteit\x84");
    EXPECT_EQ(screen_row(9), "          Ohm" + std::string(58, ' ') + "     4");
    EXPECT_EQ(screen_row(10), "          Power" + std::string(56, ' ') + "     5");
    EXPECT_EQ(screen_row(11), "          " + std::string(68, '-'));
    EXPECT_EQ(screen_row(12), "          Yhteens\x84  " + std::string(51, ' ') + "     9");
}

// Once the load is over, finished or stopped with Esc, its key-help lines are gone: the line shown
// before the load is back on row 25 and on the stack.
TEST(BankLoader, TheKeyHelpLineBeforeTheLoadComesBack) {
    for (const char* keys : {"Enter", "!ahead Esc"}) {
        SCOPED_TRACE(keys);
        DataDir dir;
        dir.write("T1.TXT", sealed(kTwoGroups));
        start_with_keys(keys);
        show_key_help(kHelpContinueOrCancel);
        int depth = key_help_depth();
        load_bank(0, 0);
        EXPECT_EQ(key_help_depth(), depth);
        EXPECT_EQ(key_help_entry(depth - 1), kHelpContinueOrCancel);
        EXPECT_EQ(screen_row(25), std::string(26, ' ') + "Enter  Jatka \xB3 Esc Keskeyt\x84");
    }
}

TEST(BankLoader, UntitledGroupsAndLongTitles) {
    std::string long_title;
    while (long_title.size() < 75) long_title += "title ";
    load("T\n01001 % s\n01001A+ a\n01001B- b\n01001C+ c\n01001D- d\n02000 * " + long_title + "\n02001 % s\n02001A+ a\n");
    EXPECT_EQ(screen_row(9), "          " + std::string("      1") + std::string(15, ' ') + "     4");
    // A title over 70 characters is cut to 70 (at the display width it spans two lines).
    EXPECT_EQ(std::strlen(groups[1].title), 70u);
    EXPECT_EQ(screen_row(10).substr(0, 6), "title ");
}

TEST(BankLoader, TitleLineLimits) {
    // The title line is cut at 30 characters, a subtitle at 20; FF ends the title line.
    load("A title that runs on for far too long\n01001 % s\n");
    EXPECT_STREQ(bank_title, "A title that runs on for far t");
    load("T\"123456789012345678901234\n");
    EXPECT_STREQ(bank_title, "T");
    EXPECT_STREQ(bank_subtitle, "12345678901234567890");
    load("Title\fnot title\n01001 % s\n");
    EXPECT_STREQ(bank_title, "Title");
    EXPECT_EQ(statement_count, 1);
}

TEST(BankLoader, ExplanationNotAfterAClaimIsRefused) {
    load("T\n01001 % stem\n01001 ! refused\nand its rest\n01001A+ a\n01001A! kept\n01001A! second refused\n");
    EXPECT_TRUE(screen_shows("Seloste hyl\x84tty!"));
    ASSERT_EQ(statement_count, 2);
    EXPECT_STREQ(statements[0].text, "stem");
    EXPECT_STREQ(statements[1].explanation, "kept");
}

TEST(BankLoader, MoreThan2500RecordsKeepsTheFirstAndStillVerifiesTheTrailer) {
    std::string body = "T\n";
    char line[32];
    // 500 blocks of a stem and four claims, then one claim too many.
    for (int g = 1; g <= 4; ++g)
        for (int n = 1; n <= 125; ++n) {
            std::snprintf(line, sizeof line, "%02d%03d %% s\n", g, n);
            body += line;
            for (char letter : {'A', 'B', 'C', 'D'}) {
                std::snprintf(line, sizeof line, "%02d%03d%c+ c\n", g, n, letter);
                body += line;
            }
        }
    body += "04125E- one too many\n";
    load(body);
    EXPECT_EQ(statement_count, kMaxStatements);
    EXPECT_TRUE(screen_shows("V\x84itteit\x84 on yli 2500; hylk\x84\x84n loput"));
    EXPECT_EQ(program.fatal_end, 0);
    // The same file with a wrong trailer: its end is still read and checked, and the program is to
    // end with exit code 3 after the message, before the total.
    DataDir dir;
    std::string file = sealed(body);
    file.back() ^= 1;
    dir.write("T1.TXT", file);
    start_with_keys("Enter");
    load_bank(0, 0);
    EXPECT_EQ(program.fatal_end, 3);
    EXPECT_TRUE(screen_shows("Tiedosto 'T1.TXT' ei ole virallinen."));
    EXPECT_FALSE(screen_shows("Yhteens\x84"));
}

TEST(BankLoader, MoreThan15GroupsAreRefusedWithoutOverrun) {
    std::string body = "T\n";
    char line[64];
    for (int g = 1; g <= 17; ++g) {
        std::snprintf(line, sizeof line, "%02d000 * G%d\n%02d001 %% s\n", g, g, g);
        body += line;
        for (char letter : {'A', 'B', 'C', 'D'}) {
            std::snprintf(line, sizeof line, "%02d001%c+ c\n", g, letter);
            body += line;
        }
    }
    load(body);
    EXPECT_EQ(group_count, kMaxGroups);
    EXPECT_EQ(groups[14].number, 15);
    EXPECT_EQ(statement_count, 75);
    EXPECT_TRUE(screen_shows("V\x84iteryhmi\x84 on yli 15; hylk\x84\x84n loput"));
}

TEST(BankLoader, EscStopsTheLoadAndLeavesAnEmptyBank) {
    EXPECT_EQ(load(kTwoGroups, "!ahead Esc"), 0);
    EXPECT_TRUE(screen_shows("V\x84itt\x84mien luku keskeytetty!"));
    EXPECT_EQ(statement_count, 0);
    EXPECT_EQ(group_count, 0);
    EXPECT_EQ(script_clock_ms(), 2000);
    // Any other waiting key is thrown away and the load goes on.
    EXPECT_EQ(load(kTwoGroups, "!ahead x Enter"), 1);
    EXPECT_EQ(statement_count, 11);
}

TEST(BankLoader, MissingFileAndReloadOfTheOtherModule) {
    load(kTwoGroups);
    DataDir empty;
    start_with_keys("Enter");
    EXPECT_EQ(load_bank(1, 0), 0);
    EXPECT_TRUE(screen_shows("Tiedosto 'T2.TXT' on kateissa"));
    EXPECT_EQ(statement_count, 0);
    EXPECT_EQ(load(kTwoGroups, "Enter", 1), 2);
    EXPECT_EQ(statements[0].module, 1);
    EXPECT_EQ(bank_file_size[0], -1);
}

// A file with numbering errors is reported to its end, the errors on standard output, and after
// Enter the program is to end with exit code 1 from a clear screen.
TEST(BankLoader, NumberingErrorsEndTheProgramAfterTheReport) {
    const struct {
        const char* body;
        const char* error;
    } cases[] = {
        {"T\n01002 % s\n01001A+ a\n01001B- b\n01001C+ c\n01001D- d\n", "01001 'j\x84rjestys'"},  // claim number differs
        {"T\n01002 % s\n01002A+ a\n01002B- b\n01002C+ c\n01002D- d\n01001 % s\n", "01001 'j\x84rjestys'"},  // stem number decreases
        {"T\n01001 % s\n01001A+ a\n01001B- b\n01001C+ c\n01002 % s\n", "01001 'puuttuu vaihtoehtoja'"},  // three claims
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        load(c.body);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(program.fatal_end, 1) << c.body;
        std::string first = std::string("Tiedosto 'T1.TXT': ") + c.error + "\n";  // each claim has its line
        EXPECT_EQ(captured_cp437(out).substr(0, first.size()), first) << c.body;
        EXPECT_EQ(screen_row(1), "") << c.body;
    }
    load(kTwoGroups);
    EXPECT_EQ(program.fatal_end, 0);
}

TEST(BankLoader, AcceptedNumbering) {
    // Equal stem numbers are accepted, and the last stem of the file is never examined.
    load("T\n01001 % s\n01001A+ a\n01001B- b\n01001C+ c\n01001D- d\n01001 % s\n01001A+ a\n");
    EXPECT_EQ(statement_count, 7);
}

}  // namespace
