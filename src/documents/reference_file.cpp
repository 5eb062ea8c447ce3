// The exam reference file: its reader and its writer.

#include "documents/reference_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bank/bank_loader.h"
#include "bank/data_file.h"
#include "bank/file_messages.h"
#include "bank/load_report.h"
#include "console/file_name_entry.h"
#include "console/prompts.h"
#include "console/screen_layout.h"
#include "documents/answers_file.h"
#include "exam/exam_set.h"
#include "platform/console.h"
#include "state/program_state.h"
#include "text/bank_texts.h"
#include "text/file_texts.h"

namespace {

// A decimal number of at most `digits` characters that ends at the first non-digit.
int leading_number(const char* s, int digits) {
    // Scanning also stops at the terminating zero, so a short field is not read past its end. "07"
    // gives 7, and a field that does not begin with a digit gives 0.
    int value = 0;
    for (int i = 0; i < digits && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10 + (s[i] - '0');
    return value;
}

// Compares the reference (group, number, letter) with statement s: <0, 0 or >0.
int compare_reference(int group, int number, char letter, const Statement& s) {
    // A line carries the group's number while a statement holds only a slot, so the slot is
    // translated before comparing.
    int g = groups[s.group_slot].number;
    if (group != g) return group < g ? -1 : 1;
    if (number != s.number) return number < s.number ? -1 : 1;
    // A stem counts as having a blank letter. Letters decide only when at least one side is 'A' or
    // above, so a blank sorts before 'A', while two letterless records of the same number compare
    // equal and letterless_record has to choose between them.
    char other = s.kind == '%' ? ' ' : s.letter;
    if (letter >= 'A' || other >= 'A') {
        if (letter != other) return letter < other ? -1 : 1;
    }
    return 0;
}

// A line without a letter names a stem or one of its claims without a letter, which the writer
// saves alike. The first such line of a number in the set is the stem, the next ones its claims
// without letter in bank order (then the stem again), so that a saved set reads back the same.
int letterless_record(int found) {
    const Statement& s = statements[found];
    auto same_number = [&s](const Statement& t) { return t.group_slot == s.group_slot && t.number == s.number; };
    // The binary search may land on any of the equal records, so step back to the first record of
    // the number; the candidate order then does not depend on where the search ended.
    int first = found;
    while (first > 0 && same_number(statements[first - 1])) --first;
    // The list is never empty, which the modulo below needs: found matched a line without a
    // letter, so it qualifies itself.
    std::vector<int> candidates;
    for (int i = first; i < statement_count && same_number(statements[i]); ++i)
        if (statements[i].kind == '%' || statements[i].letter < 'A') candidates.push_back(i);
    // Entries already taken select the next candidate. With a stem and two letterless claims,
    // three such lines give candidates 0, 1 and 2, and a fourth wraps round to 0.
    size_t seen = 0;
    for (int e = 0; e < exam_set.count; ++e)
        seen += std::find(candidates.begin(), candidates.end(), exam_set.entries[e]) != candidates.end();
    return candidates[seen % candidates.size()];
}

// Reads the entry lines into the set; 0 when all were taken.
int read_entries() {
    // Entries are appended from here on, so the set must be emptied first.
    exam_set.count = 0;
    exam_set.stems_in_set = 0;
    char line[kReferenceLineMax + 1];
    for (int length; (length = read_data_line(line, kReferenceLineMax)) != -1;) {
        if (program.fatal_end) return -1;  // the file is not official
        if (length == 0) continue;
        // A reference is two group digits, three number digits and an optional letter: "07012B" is
        // group 7, number 12, letter B. add_reference_entry reads at these fixed offsets and
        // relies on this length check.
        if (length != 5 && length != 6) {
            close_data_file();
            official_exam = 0;
            return -1;
        }
        // The file is already closed here, because add_reference_entry closes it before it returns
        // a failure.
        if (add_reference_entry(line) != 0) return -1;
    }
    // A return of -1 ends the loop before the check inside it, so the flag is tested once more
    // before the set counts as complete.
    return program.fatal_end ? -1 : 0;
}

}  // namespace

int identify_bank_line(const char* text) {
    const char* blank = std::strchr(text, ' ');
    if (!blank) return -1;
    std::string name(text, static_cast<size_t>(blank - text));
    // The result packs two choices into one number: 3 is module 1 with language 1.
    // read_reference_file unpacks it with / 2 and % 2.
    for (int module = 0; module < 2; ++module)
        for (int language = 0; language < 2; ++language)
            if (name == bank_text::kBankFileName[module].text[language]) return module * 2 + language;
    return -1;
}

int check_bank_identity(const char* text) {
    // The order of the tests matters: blank must be known to be non-null before the text after it
    // is read. Reasons 1 to 4 stand for no blank, nothing after the blank, an unknown file name
    // and a title other than bank_title.
    int reason = 0;
    const char* blank = std::strchr(text, ' ');
    if (!blank) {
        reason = 1;
    } else if (!blank[1]) {
        reason = 2;
    } else if (identify_bank_line(text) < 0) {
        reason = 3;
    } else if (std::strcmp(blank + 1, bank_title) != 0) {
        reason = 4;
    }
    if (reason == 0) return program.module;
    con_set_fg(kLightMagenta);
    con_printf("%s!\r\n", tr(file_text::kForeignBank));
    con_printf("syykoodi=%d\r\n", reason);
    con_set_fg(kLightGrey);
    con_pause(3000);
    return -1;
}

int add_reference_entry(const char* line) {
    int group = leading_number(line, 2);
    int number = leading_number(line + 2, 3);
    char letter = std::strlen(line) > 5 ? line[5] : ' ';
    int lo = 0, hi = statement_count - 1, found = -1;
    // The search needs the statement table in ascending order of group number, statement number
    // and letter, the order compare_reference defines.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = compare_reference(group, number, letter, statements[mid]);
        if (c == 0) {
            found = mid;
            break;
        }
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (found < 0) {
        close_data_file();
        con_set_fg(kLightMagenta);
        con_printf("%s ", tr(file_text::kStatementWord));
        con_printf("%s %02d%03d", bank_title, group, number);
        if (std::strlen(line) > 5) con_printf("%c", letter);
        con_printf(" %s\r\n", tr(file_text::kNotInBank));
        con_set_fg(kLightGrey);
        wait_for_enter();
        return -1;
    }
    // The limit is tested before the store, since entries has room for exactly kMaxStatements
    // indices.
    if (exam_set.count >= kMaxStatements) {
        close_data_file();
        con_set_fg(kLightMagenta);
        con_printf("%s\r\n", tr(file_text::kTooManyEntries));
        con_set_fg(kLightGrey);
        return -1;
    }
    // Without a letter the match is only one of several possible records, and the choice depends
    // on the entries already in the set, so it must be made before this one is added.
    if (letter < 'A') found = letterless_record(found);
    exam_set.entries[exam_set.count++] = static_cast<int16_t>(found);
    exam_set.stems_in_set += statements[found].kind == '%';
    return 0;
}

// The outer loop asks for a file name until a file is accepted or the user gives up. The inner
// loop reads the two header lines, a second time if the bank had to be switched, and leaves by
// break with the file still open at its first entry line.
int read_reference_file() {
    char path[kFileNameMax + 1];
    for (;;) {
        if (enter_file_name(tr(file_text::kReferenceWhat), tr(file_text::kReferenceSuffix), path, 0) ==
            kOutputCancelled)
            return kKeyEsc;
        int official = ask_yes_no(tr(file_text::kOfficialQuestion));
        // The question has three outcomes, and only kYes makes the exam official. Esc is acted on
        // after the file has been opened, so that path has to close it.
        official_exam = official == kYes;
        bool switched = false;
        bool restart = false;
        while (!restart) {
            set_colors(kLightGrey, kBlack);
            if (open_data_file(path, official_exam, screen_file_messages()) != 0) {
                con_printf("%s '%s' %s\r\n", tr(file_text::kFileNotFound[0]), path, tr(file_text::kFileNotFound[1]));
                official_exam = 0;
                wait_for_enter();
                return -1;
            }
            if (official == kYesNoEsc) {
                close_data_file();
                return kKeyEsc;
            }
            con_printf("%s %s\r\n", tr(file_text::kStatementFileWord), path);
            // An official file that turns out not to be ends the program (program.fatal_end) from
            // any of its lines.
            char line[kIdentificationMax + 1];
            int length = read_data_line(line, kIdentificationMax);
            if (program.fatal_end) return -1;
            if (length == -1) {
                official_exam = 0;
                return -1;
            }
            line[kIdentificationKept] = 0;  // the first 16 characters identify the exam
            std::strcpy(exam_identification, line);
            con_printf("%s %s\r\n", tr(file_text::kExamWord), exam_identification);
            char bank_line[kReferenceLineMax + 1];
            length = read_data_line(bank_line, kReferenceLineMax);
            if (program.fatal_end) return -1;
            if (length == -1) {
                official_exam = 0;
                return -1;
            }
            int d = identify_bank_line(bank_line);
            // The title is compared only once the module and language match, because bank_title
            // belongs to the loaded bank.
            if (d >= 0 && d / 2 == program.module && d % 2 == program.language) {
                if (check_bank_identity(bank_line) < 0) {
                    close_data_file();
                    official_exam = 0;
                    return -1;
                }
                break;
            }
            // One switch is allowed for each file name. If the file still does not match after it,
            // the file is rejected instead of loading banks for ever, and restart sends control
            // back to the name prompt.
            if (d < 0 || switched) {
                close_data_file();
                con_printf("%s%s %s\r\n", tr(file_text::kStatementFileWord), path, tr(file_text::kInvalidWord));
                official_exam = 0;
                restart = true;
                continue;
            }
            // The file names the other module or language: switch to it and read it again.
            close_data_file();
            switched = true;
            program.module = d / 2;
            program.language = program.print_language = d % 2;
            // With d = 2 this loads module 1 in language 0. The next round then opens the file
            // from its first line and checks it against the new bank.
            load_bank(program.module, program.language);
            if (program.fatal_end) return -1;
            con_clear();
        }
        if (restart) continue;
        if (read_entries() != 0) return -1;
        close_data_file();
        // Stems are headings, not questions, so they are left out of the number shown: 20 entries
        // with 4 stems are reported as 16.
        con_printf("%s %d %s!\r\n", tr(file_text::kReadAndAccepted[0]), exam_set.count - exam_set.stems_in_set,
                   tr(file_text::kReadAndAccepted[1]));
        show_key_help(kHelpContinueOrCancel);
        for (;;) {
            int key = con_read_key();
            if (key == kKeyEnter || key == kKeyCtrlEnter) return 0;
            if (key == kKeyEsc) return kKeyEsc;
            // An extended key delivers a second code, which is consumed here so that it is not
            // taken for a key of its own.
            if (key == kKeyExtended) con_read_key();
            beep();
        }
    }
}

bool write_reference_file(OutputDevice* out) {
    write_answers_header(out, "", "", "", "");
    write_answer_table("", out);
    // The closing carriage return and form feed must precede the close, whose result is the one
    // the caller receives.
    output_write(out, "\r\f", 2);
    return output_close(out);
}
