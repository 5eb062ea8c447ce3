// Benchmarks of ratko on the largest bank the loader takes:
//   load    load_bank against a bare read of the same file in 2048-byte blocks with its checksum
//   writes  write() calls for the exam paper and the answers file of every statement of that bank
//   memory  peak memory with that bank loaded against the program without a bank
//   terminal  bytes the terminal program sends for a cursor move, a page change and a repaint
// Prints the figures with their ratios and targets; a figure over its target is reported, never
// failed on. Usage:
//   ratko_bench [--runs N] [--sessions N] [--only load|writes|memory|terminal] [--show-report]
//   --runs N      timed loads and timed reads (default 201 of each)
//   --sessions N  terminal sessions per bank (default 3)

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bank/bank_loader.h"
#include "bank/load_report.h"
#include "bank/checksum.h"
#include "bank/data_file.h"
#include "bank/statement_file.h"
#include "bench_support.h"
#include "codec/cp437.h"
#include "documents/answers_file.h"
#include "documents/exam_document.h"
#include "documents/text_writer.h"
#include "exam/composition.h"
#include "max_bank.h"
#include "platform/console.h"
#include "platform/output_device.h"
#include "platform/script_backend.h"
#include "state/program_state.h"
#ifdef RATKO_BENCH_HAVE_PTY
#include "run/set_composition.h"
#include "terminal_bytes.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The first three targets are still met at the value itself, as they are compared with <=. The
// cursor move is compared with <, so 100 bytes is already over.
constexpr double kLoadRatioTarget = 4.0;
constexpr double kWritesPerBlockTarget = 1.0;  // write() calls per started 2 KB of a document
constexpr double kMemoryRatioTarget = 2.0;
constexpr long kCursorMoveTarget = 100;

double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

const char* verdict(bool within) { return within ? "within target" : "OVER TARGET"; }

// The bank directory is the first place the reader looks; the second is left empty.
void use_data_dir(const std::string& dir) {
    program.search_drive[0] = program.search_drive[1] = "";
    program.search_dir[0] = dir;
    program.search_dir[1] = "";
    program.program_dir_is_current = 0;
    program.language = program.print_language = 0;
    program.module = 0;
}

void fresh_screen() {
    con_window(1, 1, kScreenCols, kScreenRows);
    con_set_attr(0x07);
    con_clear();
}

// The key that ends the load report's final wait.
void queue_enter() {
    // The key list is static so that the text is parsed once, and the timed loads that follow pay
    // just for handing the list over. The list is set again for each load.
    static std::vector<ScriptEvent> enter;
    if (enter.empty()) {
        std::string error;
        parse_script_keys("Enter", enter, error);
    }
    script_set_keys(enter);
}

int timed_load() {
    // The key has to be queued before the load starts, because load_bank does not return until its
    // report has been answered. Queueing falls inside the span that bench_load times.
    queue_enter();
    return load_bank(0, 0);
}

// The baseline: the file's bytes in 2048-byte blocks, summed up to the end marker, the trailer
// compared. Returns false when the file is missing or its checksum does not match.
bool read_and_sum(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t block[kBlockSize];
    uint16_t sum = checksum_seed;
    bool at_end = false;
    uint8_t trailer[3];
    int trailer_count = 0;
    ssize_t n;
    while ((n = read(fd, block, sizeof block)) > 0) {
        size_t from = 0;
        if (!at_end) {
            // The marker is searched for just until it is first found. After that the blocks go to
            // the trailer unsearched, since a checksum byte may have the same value as the marker.
            const void* mark = std::memchr(block, kEndOfData, static_cast<size_t>(n));
            size_t content = mark ? static_cast<size_t>(static_cast<const uint8_t*>(mark) - block) : static_cast<size_t>(n);
            // This needs checksum_of to be the seed plus a plain sum. Each call starts from the
            // seed again, so one seed is taken off per block: with seed S and block sums A and B,
            // sum goes S, S + A, S + A + B. The cast wraps it to 16 bits.
            sum = static_cast<uint16_t>(sum + checksum_of(block, content) - checksum_seed);
            at_end = mark != nullptr;
            from = mark ? content + 1 : static_cast<size_t>(n);
        }
        // The trailer may be split over two blocks, so trailer_count lives outside the loop. If
        // the marker is the last byte of a block, from equals n and both bytes come from the next
        // one. Room for a third byte lets the test below reject a file with more than two bytes
        // after the marker.
        for (size_t i = from; i < static_cast<size_t>(n) && trailer_count < 3; ++i) trailer[trailer_count++] = block[i];
    }
    close(fd);
    // A read error ends the loop just as the end of the file does. A file cut short then fails
    // here, because the marker or a trailer byte is absent or the sum differs.
    return at_end && trailer_count == 2 && (trailer[0] << 8 | trailer[1]) == sum;
}

void print_report_screen() {
    std::printf("  load report as drawn:\n");
    for (int y = 1; y <= kScreenRows; ++y) {
        std::string row;
        for (int x = 0; x < kScreenCols; ++x) {
            // Four bytes hold the longest UTF-8 form of one character. The cells hold CP437 codes,
            // which are turned back to Unicode for the terminal that shows this output.
            char utf8[4];
            int n = cp437::encode_utf8(cp437::kToUnicode[screen.cells[y - 1][x].ch], utf8);
            row.append(utf8, static_cast<size_t>(n));
        }
        while (!row.empty() && row.back() == ' ') row.pop_back();
        std::printf("  %2d|%s\n", y, row.c_str());
    }
}

#ifdef RATKO_BENCH_HAVE_PTY
// The largest figures over the sessions of one bank.
struct TerminalWorst {
    int sessions = 0;
    int cursor_moves = 0;  // Tabs that only moved the cursor
    KeyOutput cursor_move, first_tab, answer;
    std::vector<double> load_ms;  // the module key to the last byte of the load report
    // The ratio and the two byte counts below come from the same page change, so they have to be
    // updated together. The load times are kept one per session because a median is wanted of
    // them, not the largest.
    double page_change_ratio = 0;  // a page change against the repaint of the page it brought
    long page_change = 0, repaint = 0;
};
#endif

// The write() calls that writing one document made.
struct WriteCount {
    const char* what = "";
    long calls = -1;
    long bytes = -1;
    bool ok = false;  // written, and every write and the close succeeded
    // The block count is rounded up: 2048 bytes are one block and 2049 are two, so two calls for
    // 2049 bytes give 1.00. A missing or empty document gives 0 instead of a division by zero.
    double per_block() const { return bytes > 0 ? calls / std::ceil(bytes / 2048.0) : 0; }
};

// Each benchmark fills in its own part, and print_summary tells by the starting values what was
// not measured: -1, load_done false, an empty list or no sessions. file_size is set in main before
// the first benchmark, as the ratios divide by it.
struct Figures {
    double load_ms = 0, read_ms = 0;
    bool load_done = false;
    std::vector<WriteCount> writes;
    long file_size = 0;
    long memory_increase_kb = -1, program_increase_kb = -1;
    long empty_kb = -1, loaded_kb = -1, program_empty_kb = -1, program_loaded_kb = -1;
#ifdef RATKO_BENCH_HAVE_PTY
    TerminalWorst sample_tty, max_tty;
#endif
};

// Loads the bank once and checks that it is the full bank; ends the run when it is not.
void check_full_load(const std::string& dir, bool show_report) {
    use_data_dir(dir);
    fresh_screen();
    int result = timed_load();
    int stems = 0, claims = 0;
    // The conditional picks one of the two counters itself, not a copy, so += 1 raises stems for
    // '%' and claims for any other kind.
    for (int i = 0; i < statement_count; ++i) (statements[i].kind == '%' ? stems : claims) += 1;
    // The result code alone is not enough. The tables must also be filled to their limits and no
    // line cut, or the timings would belong to a smaller bank than the heading says.
    bool ok = result == 1 && statement_count == kMaxStatements && group_count == kMaxGroups && !long_lines_lost;
    std::printf("  loaded: result %d, %d records (%d stems, %d claims), %d groups%s\n", result, statement_count, stems,
                claims, group_count, long_lines_lost ? ", a line was cut" : "");
    if (show_report) print_report_screen();
    if (!ok) {
        std::printf("  the bank did not load as the full bank; no figures\n");
        std::exit(1);
    }
}

void bench_load(const std::string& dir, int runs, bool show_report, Figures& f) {
    std::printf("\n== Load: load_bank(0, 0) against reading and summing the same file ==\n");
    std::string path = dir + "/T1.TXT";
    check_full_load(dir, show_report);
    if (!read_and_sum(path)) {
        std::printf("  the bare read found a wrong checksum; no figures\n");
        std::exit(1);
    }
    // These rounds are not timed. They take the first-use costs, such as memory touched for the
    // first time, out of the figures.
    for (int i = 0; i < 5; ++i) {
        timed_load();
        read_and_sum(path);
    }
    std::vector<double> load_times, read_times;
    for (int i = 0; i < runs; ++i) {
        // Alternating the order evens out what one of them leaves in the caches for the other.
        for (int k = 0; k < 2; ++k) {
            // Run 0 loads and then reads, run 1 reads and then loads. Each run adds one time to
            // both lists, so they end with the same length.
            bool load_now = (i + k) % 2 == 0;
            Clock::time_point t0 = Clock::now();
            if (load_now)
                timed_load();
            else
                read_and_sum(path);
            Clock::time_point t1 = Clock::now();
            (load_now ? load_times : read_times).push_back(ms_between(t0, t1));
        }
    }
    // The median keeps a few runs that the system interrupted from moving the figure, as they
    // would move a mean.
    f.load_ms = median(load_times);
    f.read_ms = median(read_times);
    f.load_done = true;
    double mb = static_cast<double>(f.file_size) / (1024.0 * 1024.0);
    std::printf("  runs: %d of each, alternating\n", runs);
    std::printf("  load_bank:       median %8.3f ms  (%.1f MB/s)\n", f.load_ms, mb / (f.load_ms / 1000));
    std::printf("  read + checksum: median %8.3f ms  (%.1f MB/s)\n", f.read_ms, mb / (f.read_ms / 1000));
    double ratio = f.load_ms / f.read_ms;
    std::printf("  ratio load / read: %.1f  (target <= %.0f: %s)\n", ratio, kLoadRatioTarget,
                verdict(ratio <= kLoadRatioTarget));
}

// The only file in a directory, or "" when there is not exactly one.
std::string only_file(const std::string& dir) {
    // Names with a leading dot are skipped, which covers the entries "." and "..". With several
    // files found holds the last one read, so the count decides whether it is returned.
    std::string found;
    int count = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') {
                found = dir + "/" + e->d_name;
                ++count;
            }
        closedir(d);
    }
    return count == 1 ? found : "";
}

void print_write_count(const WriteCount& w) {
    if (!w.ok || w.calls < 0) {
        std::printf("  %s: %s\n", w.what, w.calls < 0 ? "no write count here (/proc/self/io)" : "not written");
        return;
    }
    double per_block = w.per_block();
    std::printf("  %s: %ld bytes in %ld write() calls = %.2f per 2 KB  (target <= %.0f: %s)\n", w.what, w.bytes,
                w.calls, per_block, kWritesPerBlockTarget, verdict(per_block <= kWritesPerBlockTarget));
}

// The documents of every statement of the full bank written as the program writes them, with the
// kernel's count of the write() calls that each took.
void bench_writes(const std::string& bank_dir, Figures& f) {
    std::printf("\n== Writes: write() calls per 2 KB of a document, every statement of the full bank ==\n");
    use_data_dir(bank_dir);
    fresh_screen();
    // The statements have to be in the tables before the set is composed from them. Both documents
    // below are written from this one set.
    timed_load();
    compose_exam_set(EveryStatement);

    TempDir paper_dir("paper");
    WriteCount paper{"exam paper to a file"};
    // The kernel counts the writes of the whole process. Text still waiting in stdout has to go
    // out before the first reading, or its write() could be counted as the document's.
    std::fflush(stdout);
    long before = write_calls();
    OutputDevice* out = output_open(paper_dir.file("PAPER.TXT"), kOutputFile);
    if (out) {
        write_exam_document(0, out, kEmptyBoxes, kPaperMargin);
        long after = write_calls();
        // A difference means something only if both readings worked. One failed reading makes the
        // count -1, which is printed as unknown and left out of the summary.
        paper.calls = before < 0 || after < 0 ? -1 : after - before;
        paper.ok = document_closed_ok();
        paper.bytes = file_size(only_file(paper_dir.path));
    }
    f.writes.push_back(paper);
    print_write_count(paper);

    // The answers file goes to the current directory under a dated name.
    TempDir answers_dir("answers");
    WriteCount answers{"answers file"};
    std::string cwd(4096, '\0');
    // The present directory is saved before the move, since the answers file takes no path. If
    // either call fails the block is skipped and the count stays -1. The string keeps its 4096
    // bytes, so the way back uses c_str(), which ends at the terminator.
    if (getcwd(cwd.data(), cwd.size()) && chdir(answers_dir.path.c_str()) == 0) {
        fresh_screen();
        queue_enter();
        before = write_calls();
        write_answers_file();
        long after = write_calls();
        answers.calls = before < 0 || after < 0 ? -1 : after - before;
        std::string file = only_file(answers_dir.path);
        answers.bytes = file_size(file);
        answers.ok = answers.bytes > 0;
        // The process leaves the directory before answers_dir goes out of scope and removes it;
        // otherwise it would be left standing in a deleted directory.
        if (chdir(cwd.c_str()) != 0) std::perror("chdir");
    }
    f.writes.push_back(answers);
    print_write_count(answers);
}

// In a process of its own: the peak after a load that found no file, then after the full bank.
int memory_child(const std::string& empty_dir, const std::string& bank_dir) {
    // The order of the two loads matters. VmHWM is the highest value so far and does not fall when
    // memory is released, so the load without a bank has to be measured first. The names printed
    // here are the ones bench_memory looks up with field().
    fresh_screen();
    use_data_dir(empty_dir);
    timed_load();
    MemoryStatus empty = memory_status();
    use_data_dir(bank_dir);
    int result = timed_load();
    MemoryStatus loaded = memory_status();
    std::printf("result %d\nrecords %d\n", result, statement_count);
    std::printf("empty_hwm %ld\nempty_rss %ld\nempty_peak %ld\n", empty.peak_resident, empty.resident, empty.peak_size);
    std::printf("loaded_hwm %ld\nloaded_rss %ld\nloaded_peak %ld\n", loaded.peak_resident, loaded.resident,
                loaded.peak_size);
    return 0;
}

long field(const std::string& text, const char* name) {
    // The space belongs to the key, so a name matches just where a value follows it. The first
    // match wins: a name that is the tail of an earlier one would find the wrong line. From
    // "loaded_hwm 5120" the result is 5120, as atol stops at the line end.
    std::string key = std::string(name) + " ";
    size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at + key.size());
}

// The peak resident size of ratko-script run to its main menu (median of three runs), in KB.
long program_peak_kb(const std::string& program_dir, const std::string& keys_file, const std::string& cwd) {
    std::vector<double> peaks;
    for (int i = 0; i < 3; ++i) {
        rusage ru {};
        int code = run_child({RATKO_SCRIPT_BIN, "SU"},
                             {"RATKO_SCRIPT=" + keys_file, "RATKO_PROGRAM_DIR=" + program_dir, "RATKO_SCRIPT_OUT="},
                             cwd, nullptr, &ru);
        // The script holds just the keys that lead to the main menu, so running out of keys is the
        // expected end. Any other code means the program stopped elsewhere, and one such run gives
        // up the whole figure.
        if (code != kScriptExhausted) return -1;
        peaks.push_back(static_cast<double>(ru.ru_maxrss));
    }
    return static_cast<long>(median(peaks));
}

void bench_memory(const std::string& bank_dir, Figures& f) {
    std::printf("\n== Memory: peak resident size with the full bank against no bank ==\n");
    TempDir empty("empty");
    std::string out;
    // The program starts itself again because the peak of this process already contains the
    // generated bank and the earlier benchmarks. A new process begins with a peak of its own.
    int code = run_child({"/proc/self/exe", "--memory-child", empty.path, bank_dir}, {}, empty.path, &out, nullptr);
    if (code != 0 || field(out, "records") != kMaxStatements) {
        std::printf("  the measuring process failed (exit %d):\n%s\n", code, out.c_str());
        return;
    }
    f.empty_kb = field(out, "empty_hwm");
    f.loaded_kb = field(out, "loaded_hwm");
    // Subtracting the peak without a bank takes out what the program needs anyway. With peaks of
    // 4000 and 4300 KB the increase is 300 KB, and for a file of 200 KB the ratio is 1.50.
    f.memory_increase_kb = f.loaded_kb - f.empty_kb;
    double file_kb = static_cast<double>(f.file_size) / 1024.0;
    std::printf("  file: %.1f KB\n", file_kb);
    std::printf("  load_bank in a fresh process (VmHWM): no bank %ld KB, full bank %ld KB, increase %ld KB"
                " (VmRSS %ld -> %ld KB)\n",
                f.empty_kb, f.loaded_kb, f.memory_increase_kb, field(out, "empty_rss"), field(out, "loaded_rss"));
    double ratio = static_cast<double>(f.memory_increase_kb) / file_kb;
    std::printf("    increase / file size: %.2f  (target <= %.0f: %s)\n", ratio, kMemoryRatioTarget,
                verdict(ratio <= kMemoryRatioTarget));
    long reserved = field(out, "loaded_peak") - field(out, "empty_peak");
    std::printf("    address space reserved by the load (VmPeak): %ld KB = %.2f x the file (pages never written"
                " stay out of the resident figures)\n",
                reserved, static_cast<double>(reserved) / file_kb);

    std::string keys = empty.file("keys");
    // The key file lies in the directory that stands for a program without a bank. That does no
    // harm to the comparison, since its name is not that of a statement file.
    write_file(keys, "1 Enter\n");
    TempDir cwd("cwd");
    f.program_empty_kb = program_peak_kb(empty.path, keys, cwd.path);
    f.program_loaded_kb = program_peak_kb(bank_dir, keys, cwd.path);
    // The in-process figures are already stored in f, so the summary still shows them when this
    // second measurement fails.
    if (f.program_empty_kb < 0 || f.program_loaded_kb < 0) {
        std::printf("  ratko-script did not run to its main menu\n");
        return;
    }
    f.program_increase_kb = f.program_loaded_kb - f.program_empty_kb;
    std::printf("  ratko-script to the main menu (peak of the process): no bank %ld KB, full bank %ld KB, increase"
                " %ld KB\n",
                f.program_empty_kb, f.program_loaded_kb, f.program_increase_kb);
    ratio = static_cast<double>(f.program_increase_kb) / file_kb;
    std::printf("    increase / file size: %.2f  (target <= %.0f: %s)\n", ratio, kMemoryRatioTarget,
                verdict(ratio <= kMemoryRatioTarget));
}

#ifdef RATKO_BENCH_HAVE_PTY
// "1234" for a Tab that only moved the cursor, "1234*" for one that also wrote text.
std::string tab_cell(const KeyOutput& k) { return std::to_string(k.bytes) + (k.printed ? "*" : ""); }

TerminalWorst run_terminal_sessions(const char* label, const std::string& bank, int sessions, double read_ms) {
    std::printf("  %s, %d sessions; bytes per key, * where text was written besides cursor moves:\n", label,
                sessions);
    std::printf("    %-3s %6s %6s  %-11s %-11s %-11s  %-17s %4s\n", "#", "page 1", "Tab", "PgDn/repnt", "PgUp/repnt",
                "PgDn/repnt", "Tab Tab Tab", "+");
    TerminalWorst worst;
    for (int i = 1; i <= sessions; ++i) {
        TerminalSession t = measure_terminal_session(RATKO_BIN, bank);
        // A failed session prints its error and is left out of all the figures. worst.sessions
        // therefore counts the successful ones and may be below the number asked for.
        if (!t.ok) {
            std::printf("    %-3d %s\n", i, t.error.c_str());
            continue;
        }
        ++worst.sessions;
        std::string changes[3], tabs;
        for (size_t c = 0; c < t.page_changes.size() && c < 3; ++c) {
            const TerminalSession::PageChange& pc = t.page_changes[c];
            changes[c] = std::to_string(pc.change.bytes) + "/" + std::to_string(pc.repaint.bytes);
            // A repaint of no bytes cannot be divided by. The ratio 99 stands in for it, so the
            // case shows as over the target instead of passing as a small figure.
            double ratio = pc.repaint.bytes > 0 ? static_cast<double>(pc.change.bytes) / static_cast<double>(pc.repaint.bytes) : 99;
            // The ratio decides, not the byte count: 400 bytes against 500 give 0.80 and replace
            // 900 against 1800, which give 0.50.
            if (ratio > worst.page_change_ratio) {
                worst.page_change_ratio = ratio;
                worst.page_change = pc.change.bytes;
                worst.repaint = pc.repaint.bytes;
            }
        }
        for (const KeyOutput& k : t.tabs) {
            tabs += (tabs.empty() ? "" : " ") + tab_cell(k);
            // A Tab that also wrote text did more than move the cursor, so it is shown in the
            // table but kept out of the cursor-move figure. With >= the first such Tab is stored
            // even at 0 bytes, and the later of two equal ones stays.
            if (k.printed == 0) {
                ++worst.cursor_moves;
                if (k.bytes >= worst.cursor_move.bytes) worst.cursor_move = k;
            }
        }
        if (t.first_tab.bytes >= worst.first_tab.bytes) worst.first_tab = t.first_tab;
        if (t.answer.bytes >= worst.answer.bytes) worst.answer = t.answer;
        worst.load_ms.push_back(t.load.last_byte_ms);
        std::printf("    %-3d %6ld %6s  %-11s %-11s %-11s  %-17s %4ld\n", i, t.first_page.bytes,
                    tab_cell(t.first_tab).c_str(), changes[0].c_str(), changes[1].c_str(), changes[2].c_str(),
                    tabs.c_str(), t.answer.bytes);
    }
    // Without a successful session there are no times to take a median of. The zero count also
    // makes print_summary pass over this bank.
    if (worst.sessions == 0) return worst;
    if (worst.cursor_moves > 0)
        std::printf("    cursor move (Tab to the next claim), largest of %d: %ld bytes  (target < %ld: %s); sent: %s\n",
                    worst.cursor_moves, worst.cursor_move.bytes, kCursorMoveTarget,
                    verdict(worst.cursor_move.bytes < kCursorMoveTarget), escaped(worst.cursor_move.sent).c_str());
    else
        std::printf("    no Tab stayed on its page; no cursor-move figure\n");
    std::printf("    first Tab of page 1 (the key-help line gains Shift-TAB), largest: %ld bytes\n",
                worst.first_tab.bytes);
    std::printf("    answer '+' (mark written, cursor on), largest: %ld bytes\n", worst.answer.bytes);
    std::printf("    page change, largest against its page's repaint: %ld / %ld bytes = %.2f  (target < 1: %s)\n",
                worst.page_change, worst.repaint, worst.page_change_ratio, verdict(worst.page_change_ratio < 1));
    double load_ms = median(worst.load_ms);
    std::printf("    load in the terminal program (module key to the last byte of the report), median: %.1f ms",
                load_ms);
    // The bare read was timed on the full bank, so the comparison would be wrong for the sample.
    // read_ms is 0 when the load benchmark did not run. The label has to stay the same as the one
    // bench_terminal passes.
    if (read_ms > 0 && std::strcmp(label, "full bank") == 0)
        std::printf(" = %.0f x the bare read and sum", load_ms / read_ms);
    std::printf("\n");
    return worst;
}

void bench_terminal(const std::string& max_bank, int sessions, Figures& f) {
    std::printf("\n== Terminal: bytes sent by %s in an 80 x 25 pseudo-terminal, TERM=xterm-256color ==\n", RATKO_BIN);
    std::printf("  keys: start argument SU, 1, Enter, t, a (page 1 of a drawn exam), Tab, then PgDn PgUp PgDn each\n"
                "  followed by a repaint forced with SIGWINCH at the same size, then Tab Tab Tab +\n");
    std::string sample;
    // The sample bank is optional. Without it sample_tty keeps its zero sessions, and the full
    // bank is still measured.
    if (read_file(std::string(RATKO_BUILD_DIR) + "/T1.TXT", sample))
        f.sample_tty = run_terminal_sessions("sample bank T1.TXT", sample, sessions, f.read_ms);
    else
        std::printf("  sample bank %s/T1.TXT not built; skipped\n", RATKO_BUILD_DIR);
    f.max_tty = run_terminal_sessions("full bank", max_bank, sessions, f.read_ms);
}
#endif

void print_summary(const Figures& f) {
    std::printf("\n== Summary ==\n");
    if (f.load_done)
        std::printf("  load %.3f ms / read + checksum %.3f ms = %.1f (target <= %.0f)\n", f.load_ms, f.read_ms,
                    f.load_ms / f.read_ms, kLoadRatioTarget);
    // The heading was printed before the measurements, so each line here repeats its figures in
    // full. A document that was not written or not counted is passed over.
    for (const WriteCount& w : f.writes)
        if (w.ok && w.calls >= 0)
            std::printf("  %s: %ld write() calls for %ld bytes = %.2f per 2 KB (target <= %.0f)\n", w.what, w.calls,
                        w.bytes, w.per_block(), kWritesPerBlockTarget);
    double file_kb = static_cast<double>(f.file_size) / 1024.0;
    if (f.memory_increase_kb >= 0)
        std::printf("  memory increase %ld KB in-process for a file of %.1f KB = %.2f (target <= %.0f)\n",
                    f.memory_increase_kb, file_kb, f.memory_increase_kb / file_kb, kMemoryRatioTarget);
    if (f.program_increase_kb >= 0)
        std::printf("  memory increase %ld KB in ratko-script = %.2f (target <= %.0f)\n", f.program_increase_kb,
                    f.program_increase_kb / file_kb, kMemoryRatioTarget);
#ifdef RATKO_BENCH_HAVE_PTY
    const std::pair<const char*, const TerminalWorst*> banks[] = {{"full bank", &f.max_tty},
                                                                  {"sample bank", &f.sample_tty}};
    for (const auto& [label, t] : banks)
        if (t->sessions > 0)
            std::printf("  terminal (%s, largest of %d sessions): cursor move %ld B (target < %ld), page change"
                        " %ld B against a repaint of %ld B = %.2f (target < 1)\n",
                        label, t->sessions, t->cursor_move.bytes, kCursorMoveTarget, t->page_change, t->repaint,
                        t->page_change_ratio);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 201;
    std::string only;
    bool show_report = false;
    int sessions = 3;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The child has to branch off here, before the bank is generated below. Otherwise the
        // bank's bytes would already be in its resident memory and hide part of the increase it
        // measures.
        if (arg == "--memory-child" && i + 2 < argc) return memory_child(argv[i + 1], argv[i + 2]);
        // An option given last, without its value, fails this test and ends in the usage message
        // with exit code 2.
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--sessions" && i + 1 < argc) {
            sessions = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--show-report") {
            show_report = true;
        } else {
            std::fprintf(stderr, "usage: ratko_bench [--runs N] [--sessions N] [--only load|writes|memory|terminal]"
                                 " [--show-report]\n");
            return 2;
        }
    }
    // atoi gives 0 for text that is not a number. At least one run is needed, as the medians are
    // taken over the collected times.
    if (runs < 1) runs = 1;
    // The buffering has to be set before the first output to stdout. Line by line, the progress
    // also shows promptly when the output goes to a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    MaxBankFacts facts;
    std::string bank = make_max_bank(&facts);
    // The directory lives until main returns, so the benchmarks that take its path read the same
    // T1.TXT.
    TempDir dir("bank");
    if (!write_file(dir.file("T1.TXT"), bank)) {
        std::fprintf(stderr, "cannot write %s\n", dir.file("T1.TXT").c_str());
        return 2;
    }
    Figures f;
    f.file_size = static_cast<long>(bank.size());
    std::printf("ratko benchmarks (build type %s)\n", RATKO_BENCH_BUILD_TYPE);
    std::printf("full bank: %ld bytes, %d lines, %d groups, %d records (%d stems, %d claims), %d explanations\n",
                f.file_size, facts.lines, facts.groups, facts.stems + facts.claims, facts.stems, facts.claims,
                facts.explanations);

    // The load benchmark comes first because the terminal benchmark uses the read time it leaves
    // in f.
    if (only.empty() || only == "load") bench_load(dir.path, runs, show_report, f);
    if (only.empty() || only == "writes") bench_writes(dir.path, f);
    if (only.empty() || only == "memory") bench_memory(dir.path, f);
#ifdef RATKO_BENCH_HAVE_PTY
    // The terminal sessions get the bytes of the bank, not the directory, just as they get those
    // of the sample bank.
    if (only.empty() || only == "terminal") bench_terminal(bank, sessions, f);
#else
    if (only.empty() || only == "terminal") std::printf("\n== Terminal: no pseudo-terminals here; skipped ==\n");
#endif
    print_summary(f);
    return 0;
}
