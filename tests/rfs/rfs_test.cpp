// MANUAL CHECK, not part of the suite: skips itself unless VEMO_RFS_DIR is set.
// A posting on a real ext4 file system cut by the kernel's shutdown ioctl
// (FS_IOC_SHUTDOWN, NOLOGFLUSH: what was not synced is gone, as at a power cut).
// tests/rfs/run.sh drives it as root over a loop mount, one phase a process:
//   VEMO_RFS_PHASE=make   the years of every kind under VEMO_RFS_DIR/<kind>, synced
//   VEMO_RFS_PHASE=post   VEMO_RFS_KIND's posting, cut right after "saved"
//                         (VEMO_RFS_CUT=saved) or after VEMO_RFS_DELAY_US from a
//                         second thread (VEMO_RFS_CUT=mid); the books before and
//                         after (from a copy on the ordinary disk) and the outcome
//                         go to VEMO_RFS_STATE
//   VEMO_RFS_PHASE=check  once the file system is mounted again: the year opened as
//                         the program opens it, its books and tables checked; one
//                         line of result in VEMO_RFS_STATE/result
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "books.h"
#include "data/upkeep/billchk.h"
#include "data/upkeep/restore.h"
#include "ledger/receipts/save.h"
#include "ledger/voucher.h"
#include "post_books.h"
#include "receipts/receipt_books.h"
#include "runtime/scripted_messages.h"
#include "stock/entry/stkin.h"
#include "stock_year.h"
#include "support/disk_faults.h"
#include "table/mend.h"

#ifndef FS_IOC_SHUTDOWN
#define FS_IOC_SHUTDOWN _IOR('X', 125, __u32)
#endif

namespace vemo::testing {
namespace {

using clock_type = std::chrono::steady_clock;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Drops everything on the file system of `dir` not yet synced.
void cut(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) std::abort();
  uint32_t flag = 2;  // FS_GOING_FLAGS_NOLOGFLUSH
  if (::ioctl(fd, FS_IOC_SHUTDOWN, &flag) != 0) std::abort();
  ::close(fd);
}

// One kind of posting: its year made in a temporary folder, the walk that opens and
// reads it, and further checks.
struct kind {
  std::shared_ptr<void> holder;  // the fixture: its folders and context
  disk_fault_walk w;
  std::function<void(table::session&, const std::string& at)> also;
};

// The sale of bill 13 on a year holding bill 12 (gst/disk_fault_test.cpp).
void post_bill(table::session& s, runtime::context ctx, int num, const char* qty2,
               table::filesystem& fs) {
  const decimal q2 = d(qty2);
  const decimal tx = d("100.00") + q2 * d("10"), g = base::round((tx * d("0.09")), 2);
  const decimal net = tx + g + g + d("100") + d("18");
  gst::sale_bill b = sale("GTX", num, "B", tx.str(2).c_str(), g.str(2).c_str(), net.str(2).c_str());
  b.addmod = 1;
  b.totals.focamt = d("100");
  b.totals.frtrt = d("18");
  b.totals.frtgst = d("18");
  b.totals.tpt = "EXPRESS";
  const std::string ltx = (q2 * d("10")).str(2), lg = base::round(q2 * d("0.9"), 2).str(2);
  fill_tmpbill(s, {{"0010", "10", "0", "100.00", "9", "9.00"},
                   {"0011", qty2, "0", ltx.c_str(), "9", lg.c_str()}});
  s.find("tmpbill")->go_top();
  s.find("tmpbill")->replace("id_chlno", value(7));
  gst::gstpost1(s, ctx, b, s.find("tmpbill"), {}, fs);
}

kind sale_kind(bool prepare) {
  auto b = std::make_shared<sale_books>("rfs_sale");
  if (prepare) {
    auto s = b->session();
    b->set_printset(*s, {{"chl_pick", value("Y")}});
    b->rows(*s, "chlmst", {{{"im_num", value(7)}}, {{"im_num", value(8)}}});
    post_bill(*s, b->ctx, 12, "5", table::disk());
    s->close_all();
    totals_in_line(*s);
  }
  kind k;
  k.holder = b;
  k.w.program = b->program;
  k.w.tables = {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst", "chlmst", "actmst", "items"};
  sale_books* p = b.get();
  k.w.posting = [p](table::session& s, table::filesystem& fs) { post_bill(s, p->ctx, 13, "4", fs); };
  k.also = [](table::session& s, const std::string& at) {
    const auto found = data::billchk(s, true);
    EXPECT_TRUE(found.empty() || (found.size() == 1 && found[0].rfind("All Data is Ok", 0) == 0))
        << at << ": billchk: " << (found.empty() ? "" : found[0]);
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at + ": trial");
  };
  return k;
}

// A cash voucher with stock rows after journal 1 (ledger/disk_fault_test.cpp).
kind voucher_kind(bool prepare) {
  auto b = std::make_shared<books_folder>("rfs_voucher");
  if (prepare) {
    auto s = b->session();
    b->rows(*s, "actmst",
            {account("0001", "CASH", "1000.00"), account("0100", "RENT", "0"),
             account("0200", "PARTY", "0"), account("0300", "SALES", "0")});
    b->rows(*s, "items", {item("0010", "10"), item("0011", "0")});
    ledger::postings p(*s, b->ctx);
    ledger::voucher v = ledger::entry_voucher(
        'J', base::date(2024, 6, 5), {line("0100", "D", "1.00"), line("0300", "C", "1.00")}, "0001");
    p.add(v);
    s->close_all();
    totals_in_line(*s);
  }
  kind k;
  k.holder = b;
  k.w.program = b->program;
  k.w.tables = {"vou_mst", "vou_trn", "mr_trn", "actmst", "items"};
  books_folder* f = b.get();
  k.w.posting = [f](table::session& s, table::filesystem& fs) {
    ledger::postings p(s, f->ctx, fs);
    ledger::voucher v = ledger::entry_voucher(
        'C', base::date(2024, 6, 5),
        {line("0200", "D", "50.00", "party"), line("0300", "C", "80.00", "sale")}, "0001");
    v.stock = {movement("0010", "O", "2"), movement("0011", "I", "3")};
    p.add(v);
  };
  k.also = [](table::session& s, const std::string& at) {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at + ": trial");
  };
  return k;
}

// A receipt settling bill 2 (ledger/receipts/receipt_crash_test.cpp).
books_state receipt_state(table::session& s) {
  books_state out;
  auto add = [&](const std::string& t, const std::vector<std::string>& cols) {
    for (auto& l : dump(s, t, cols)) out.push_back(t + "|" + l);
  };
  add("rec_mst", {"rec_pay", "rec_no", "rec_date", "rec_type", "rec_ccode", "rec_dpcode", "rec_amt",
                  "rec_reb", "rec_rebac", "rec_nart"});
  add("rec_det", {"r_no", "r_rp", "r_pcode", "r_abc", "r_bno", "r_amt", "r_pbdt"});
  add("vou_trn", leg_cols());
  add("vou_mst", {"vm_date", "vm_type", "vm_no"});
  add("audit", {"ent_doc", "ent_mod", "old_amt", "new_amt"});
  add("actmst", {"am_code", "am_clbal", "am_cldc"});
  return out;
}

ledger::receipts::receipt receipt_entry() {
  ledger::receipts::receipt r;
  r.kind = "R";
  r.no = 1;
  r.day = base::date(2024, 6, 5);
  r.mode = "Q";
  r.party = "0100";
  r.bank = "0010";
  r.chqno = "885";
  r.nart = "ON ACCOUNT";
  r.amt = decimal::parse("900.00");
  r.reb = decimal::parse("100.00");
  r.rebac = "0400";
  return r;
}

std::vector<ledger::receipts::allocation> receipt_bills(const char* a, const char* b) {
  return {{base::date(2024, 6, 1), "G", "1", decimal::parse(a), base::date(2024, 5, 1), {}, 0},
          {base::date(2024, 6, 1), "G", "2", decimal::parse(b), base::date(2024, 5, 2), {}, 0}};
}

kind receipt_kind(bool prepare) {
  auto b = std::make_shared<receipt_folder>("rfs_receipt");
  if (prepare) {
    auto s = b->session();
    b->rows(*s, "vou_trn",
            {bill_leg("0100", "D", "600.00", "G", "1", base::date(2024, 5, 1), 1),
             bill_leg("0300", "C", "600.00", "G", "1", base::date(2024, 5, 1), 1),
             bill_leg("0100", "D", "700.00", "G", "2", base::date(2024, 5, 2), 1),
             bill_leg("0300", "C", "700.00", "G", "2", base::date(2024, 5, 2), 1)});
    b->rows(*s, "vou_mst",
            {{{"vm_date", value(base::date(2024, 5, 1))}, {"vm_type", value("SL")}, {"vm_no", value(1LL)}},
             {{"vm_date", value(base::date(2024, 5, 2))}, {"vm_type", value("SL")}, {"vm_no", value(1LL)}}});
    ledger::receipts::save(*s, b->ctx, {receipt_entry(), true, receipt_bills("600.00", "300.00"), "0100"});
    ledger::receipts::receipt p = receipt_entry();
    p.kind = "P";
    p.mode = "C";
    p.party = "0200";
    p.reb = decimal();
    p.rebac.clear();
    ledger::receipts::save(*s, b->ctx, {p, true, std::nullopt, "0200"});
    s->close_all();
  }
  kind k;
  k.holder = b;
  k.w.program = b->program;
  k.w.books = receipt_state;
  receipt_folder* f = b.get();
  k.w.posting = [f](table::session& s, table::filesystem& fs) {
    ledger::receipts::receipt r = receipt_entry();
    r.no = 0;
    r.amt = decimal::parse("400.00");
    ledger::receipts::save(
        s, f->ctx,
        {r, true, std::vector<ledger::receipts::allocation>{receipt_bills("0", "400.00")[1]}, "0100"},
        fs);
  };
  k.also = [](table::session& s, const std::string& at) {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at + ": trial");
  };
  return k;
}

// A stock entry after entry 1 (stock/stkin_crash_test.cpp).
stock::entry::line stock_line(const char* code, const char* in, const char* out, const char* rate) {
  stock::entry::line l;
  l.icode = code;
  l.unit = "PCS";
  l.iqty = sd(in);
  l.oqty = sd(out);
  l.rate = sd(rate);
  l.amt = base::round((l.iqty + l.oqty) * l.rate, 2);
  return l;
}

books_state stock_state(table::session& s) {
  s.close_all();
  books_state out;
  for (auto& r : live(s, "stkin", {"stk_num", "stk_date", "stk_pcode", "stk_netqty", "stk_amt"}))
    out.push_back("H " + r);
  for (auto& r : live(s, "stkindet", {"stk_numd", "stk_icode", "stk_iqty", "stk_oqty", "stk_amt"}))
    out.push_back("L " + r);
  for (auto& r : live(s, "mr_trn", {"mrt_num", "mrt_io", "mrt_icode", "mrt_qty", "mrt_nart"}))
    out.push_back("R " + r);
  for (auto& r : live(s, "items", {"item_code", "item_add", "item_sale", "item_cls"}))
    out.push_back("I " + r);
  return out;
}


stock::entry::stock_entry stock_first() {
  stock::entry::stock_entry e;
  e.h.num = 1;
  e.h.date = base::date(2024, 6, 5);
  e.h.party = "0101";
  e.lines = {stock_line("0001", "10", "0", "8"), stock_line("0002", "0", "3", "10")};
  return e;
}

kind stock_kind(bool prepare) {
  auto b = std::make_shared<stock_year>("rfs_stock");
  if (prepare) {
    auto s = b->session();
    runtime::scripted_messages m;
    stock::entry::save(*s, b->ctx, m, stock::entry::save_mode::add, stock_first(), true);
    s->close_all();
  }
  kind k;
  k.holder = b;
  k.w.program = b->program;
  k.w.open = [](const fsys::path& folder, table::filesystem& fs) {
    return stock_year::session_on(folder, fs);
  };
  k.w.books = stock_state;
  stock_year* y = b.get();
  k.w.posting = [y](table::session& s, table::filesystem& fs) {
    runtime::scripted_messages m;
    stock::entry::stock_entry e = stock_first();
    e.h.num = 2;
    e.lines = {stock_line("0002", "5", "0", "9"), stock_line("0003", "0", "1", "4")};
    stock::entry::save(s, y->ctx, m, stock::entry::save_mode::add, e, true, fs);
  };
  k.also = expect_stock_recomputed;
  return k;
}

const std::vector<std::string> kinds = {"sale", "voucher", "receipt", "stock"};

kind make_kind(const std::string& name, bool prepare) {
  if (name == "sale") return sale_kind(prepare);
  if (name == "voucher") return voucher_kind(prepare);
  if (name == "receipt") return receipt_kind(prepare);
  if (name == "stock") return stock_kind(prepare);
  throw std::runtime_error("no kind " + name);
}

void write_lines(const fsys::path& p, const books_state& b) {
  std::ofstream o(p);
  for (std::string l : b) {
    for (size_t i = 0; (i = l.find('\n', i)) != std::string::npos;) l.replace(i, 1, "\\n");
    o << l << "\n";
  }
}
books_state read_lines(const fsys::path& p) {
  books_state b;
  std::ifstream i(p);
  for (std::string l; std::getline(i, l);) {
    for (size_t k = 0; (k = l.find("\\n", k)) != std::string::npos;) l.replace(k, 2, "\n");
    b.push_back(l);
  }
  return b;
}

// The rows of every table of `year` read from the file itself: the deletion byte
// of each row is a blank or '*', and each live row's character, number, date and
// logical fields hold no NUL and no byte out of place. Returns the faults found.
std::vector<std::string> raw_rows(const fsys::path& year) {
  std::vector<std::string> faults;
  for (const auto& e : fsys::directory_iterator(year)) {
    if (base::lower(e.path().extension().string()) != ".dbf") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string t = e.path().filename().string();
    if (bytes.size() < 32) {
      faults.push_back(t + ": " + std::to_string(bytes.size()) + " bytes, no header");
      continue;
    }
    auto u16 = [&](size_t at) { return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8; };
    const uint32_t count = u16(4) | u16(6) << 16, hl = u16(8), rl = u16(10);
    struct field {
      std::string name;
      char type;
      uint32_t off, len;
    };
    std::vector<field> fields;
    uint32_t off = 1;
    for (size_t p = 32; p + 32 <= hl && p < bytes.size() && bytes[p] != '\r'; p += 32) {
      std::string name(bytes.data() + p, 11);
      name = name.substr(0, name.find('\0'));
      const uint32_t len = uint8_t(bytes[p + 16]);
      fields.push_back({name, bytes[p + 11], off, len});
      off += len;
    }
    if (off != rl) faults.push_back(t + ": fields sum to " + std::to_string(off) + ", record length " + std::to_string(rl));
    if (bytes.size() < uint64_t(hl) + uint64_t(count) * rl) {
      faults.push_back(t + ": " + std::to_string(bytes.size()) + " bytes, header counts " +
                       std::to_string(count) + " rows of " + std::to_string(rl));
    }
    for (uint32_t r = 0; r < count; ++r) {
      const uint64_t at = hl + uint64_t(r) * rl;
      if (at + rl > bytes.size()) break;
      const char del = bytes[at];
      const std::string row = t + " row " + std::to_string(r + 1);
      if (del != ' ' && del != '*') {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02x", uint8_t(del));
        faults.push_back(row + ": deletion byte " + hex);
        continue;
      }
      if (del == '*') continue;
      for (const field& f : fields) {
        const std::string v = bytes.substr(at + f.off, f.len);
        bool bad = false;
        switch (f.type) {
          case 'C':
            bad = v.find('\0') != std::string::npos;
            break;
          case 'N':
          case 'F':
            bad = v.find_first_not_of(" 0123456789.-+*") != std::string::npos;
            break;
          case 'D':
            bad = v.find_first_not_of("0123456789") != std::string::npos && v != std::string(8, ' ');
            break;
          case 'L':
            bad = std::string("TtFfYyNn? ").find(v[0]) == std::string::npos;
            break;
          default:
            break;
        }
        if (bad) {
          std::string shown;
          for (char c : v) {
            if (c >= 0x20 && c < 0x7f) {
              shown += c;
            } else {
              char hex[8];
              std::snprintf(hex, sizeof hex, "\\x%02x", uint8_t(c));
              shown += hex;
            }
          }
          faults.push_back(row + " field " + f.name + " (" + f.type + "): \"" + shown + "\"");
        }
      }
    }
  }
  return faults;
}

struct rfs : ::testing::Test {
  std::string dir = env("VEMO_RFS_DIR"), phase = env("VEMO_RFS_PHASE"), state = env("VEMO_RFS_STATE");
  void SetUp() override {
    if (dir.empty()) GTEST_SKIP() << "a manual check: set VEMO_RFS_DIR (tests/rfs/run.sh)";
  }
};

TEST_F(rfs, a_posting_cut_by_the_kernel) {
  if (phase == "make") {
    for (const std::string& name : kinds) {
      kind k = make_kind(name, true);
      const fsys::path to = fsys::path(dir) / name;
      fsys::remove_all(to);
      fsys::create_directories(to);
      fsys::copy(k.w.program / "ABC", to / "ABC", fsys::copy_options::recursive);
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::syncfs(fd), 0);
    ::close(fd);
    return;
  }
  const std::string name = env("VEMO_RFS_KIND");
  kind k = make_kind(name, false);
  const fsys::path program = fsys::path(dir) / name;
  const fsys::path st = state;
  ASSERT_FALSE(state.empty());
  if (phase == "post") {
    // The books before and after, from a copy on the ordinary disk.
    {
      const fsys::path ref = k.w.program / "ref";
      copy_year(program, ref);
      write_lines(st / "before", k.w.opened(ref));
      {
        auto s = k.w.session_on(ref, table::disk());
        k.w.posting(*s, table::disk());
        s->close_all();
      }
      write_lines(st / "after", k.w.opened(ref));
    }
    const bool mid = env("VEMO_RFS_CUT") == "mid";
    long delay = std::atol(env("VEMO_RFS_DELAY_US").c_str());
    // VEMO_RFS_FRACTION (per mille): the delay that share of the same posting's time
    // on a copy of the year on the same file system, synced before the cut's run.
    long probe = -1;
    if (!env("VEMO_RFS_FRACTION").empty()) {
      const fsys::path copy = fsys::path(dir) / (name + "-probe");
      copy_year(program, copy);
      auto s = k.w.session_on(copy, table::disk());
      const auto p0 = clock_type::now();
      k.w.posting(*s, table::disk());
      probe = long(std::chrono::duration_cast<std::chrono::microseconds>(clock_type::now() - p0).count());
      s->close_all();
      const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
      ASSERT_EQ(::syncfs(fd), 0);
      ::close(fd);
      delay = probe * std::atol(env("VEMO_RFS_FRACTION").c_str()) / 1000;
    }
    auto s = k.w.session_on(program, table::disk());
    std::atomic<bool> go{false};
    std::atomic<long> cut_at{-1}, cut_end{-1};  // the ioctl's call and return
    clock_type::time_point t0;
    std::thread cutter;
    if (mid)
      cutter = std::thread([&] {
        while (!go.load()) {
        }
        const auto when = t0 + std::chrono::microseconds(delay);
        while (clock_type::now() < when) {
        }
        cut_at = long(std::chrono::duration_cast<std::chrono::microseconds>(clock_type::now() - t0).count());
        cut(dir);
        cut_end = long(std::chrono::duration_cast<std::chrono::microseconds>(clock_type::now() - t0).count());
      });
    // VEMO_RFS_FLUSH_US: the kernel's writeback at random, before the cut, of the
    // unsynced pages of a file of the year (every fourth time of the whole file
    // system, its journal committed), at most that many microseconds apart.
    const long flush_us = std::atol(env("VEMO_RFS_FLUSH_US").c_str());
    std::atomic<bool> stop{false};
    std::atomic<int> flushes{0};
    std::thread flusher;
    const fsys::path year_dir = program / "ABC/2024";
    if (flush_us > 0)
      flusher = std::thread([&] {
        while (!go.load()) {
        }
        unsigned seed = unsigned(::getpid());
        for (int n = 0; !stop.load() && cut_at.load() < 0; ++n) {
          std::vector<fsys::path> files;
          std::error_code ec;
          for (const auto& e : fsys::directory_iterator(year_dir, ec)) files.push_back(e.path());
          if (n % 4 == 3 || files.empty()) {
            const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
            if (fd >= 0) {
              ::syncfs(fd);
              ::close(fd);
            }
          } else {
            const int fd = ::open(files[rand_r(&seed) % files.size()].c_str(), O_RDONLY);
            if (fd >= 0) {
              ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
              ::close(fd);
            }
          }
          ++flushes;
          const auto until = clock_type::now() + std::chrono::microseconds(rand_r(&seed) % (flush_us + 1));
          while (clock_type::now() < until && !stop.load()) {
          }
        }
      });
    std::string outcome = "saved", message;
    t0 = clock_type::now();
    go = true;
    try {
      k.w.posting(*s, table::disk());
    } catch (const std::exception& e) {
      outcome = std::string(e.what()).find(ledger::posting_unsure) != std::string::npos ? "unsure" : "failed";
      message = e.what();
    }
    const long took = long(std::chrono::duration_cast<std::chrono::microseconds>(clock_type::now() - t0).count());
    if (mid) {
      cutter.join();
      stop = true;
      if (flusher.joinable()) flusher.join();
    } else {
      stop = true;
      if (flusher.joinable()) flusher.join();
      cut_at = took;
      cut(dir);
      cut_end = long(std::chrono::duration_cast<std::chrono::microseconds>(clock_type::now() - t0).count());
    }
    for (char& c : message)
      if (c == '\n') c = ' ';
    {
      std::ofstream o(st / "outcome");
      o << outcome << " took_us=" << took << " cut_us=" << cut_at.load() << ".." << cut_end.load()
        << " delay_us=" << (mid ? delay : -1) << " probe_us=" << probe << " flushes=" << flushes.load() << " msg=" << message << "\n";
    }
    std::fflush(nullptr);
    ::_exit(0);  // the tables stay open as at a power cut
  }
  ASSERT_EQ(phase, "check");
  std::string outcome;
  {
    std::ifstream i(st / "outcome");
    i >> outcome;
  }
  const books_state before = read_lines(st / "before"), after = read_lines(st / "after");
  ASSERT_FALSE(before.empty());
  ASSERT_NE(before, after);
  std::vector<std::string> faults;
  std::string found;
  try {
    const books_state now = k.w.opened(program);
    found = now == after ? "after" : now == before ? "before" : "neither";
    if (outcome == "saved" && found != "after") {
      faults.push_back("reported saved, found " + found);
      disk_fault_walk::expect_books(now, after, "saved");
    } else if (found == "neither") {
      faults.push_back("the books are neither as before nor as after");
      disk_fault_walk::expect_books(now, before, "against before");
    }
  } catch (const std::exception& e) {
    found = "opening-failed";
    faults.push_back(std::string("the opening: ") + e.what());
  }
  const fsys::path year = program / "ABC/2024";
  try {
    data::verify_tables(year.string());
  } catch (const std::exception& e) {
    faults.push_back(std::string("tags: ") + e.what());
  }
  for (const auto& f : raw_rows(year)) faults.push_back("raw: " + f);
  if (!no_journal_left(program)) faults.push_back("a journal is left");
  const bool failed_before = HasFailure();
  if (found != "opening-failed") {
    auto s = k.w.session_on(program, table::disk());
    k.also(*s, name);
    s->close_all();
  }
  if (HasFailure() && !failed_before) faults.push_back("further checks (see the log)");
  for (const auto& f : faults) ADD_FAILURE() << f;
  std::ofstream o(st / "result");
  o << name << " " << outcome << " " << found << " " << (faults.empty() ? "ok" : "FAULT");
  for (const auto& f : faults) o << " | " << f;
  o << "\n";
}

}  // namespace
}  // namespace vemo::testing
