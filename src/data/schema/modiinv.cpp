/*
 * Brings the billing tables of the open year up to date: modiinv first puts right what the levels
 * rely on, then lets update1, newfile and the ladder's blocks change the tables in level order.
 * printset has to exist before update1, whose blocks add columns to it. The block lists are built
 * once and kept, because they are passed around as pointers; catch_up gets the full list, while
 * modiinv itself runs only the ladder's part. The steps share one session and close their tables
 * before the next step alters them.
 */
#include "data/schema/modiinv.h"

#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "data/schema/newfile.h"
#include "data/schema/update1.h"

namespace vemo::data {

namespace fs = std::filesystem;
using table::value;

const std::vector<const level_block*>& ladder_blocks() {
  // Static so that the joined blocks outlive the call: schema_blocks copies these pointers into a
  // list of its own.
  static const block_list l = join_blocks(levels_13_18(), levels_19_24());
  return l.order;
}

const std::vector<const level_block*>& schema_blocks() {
  static const std::vector<const level_block*> all = [] {
    auto out = update1_blocks();
    for (const auto* b : ladder_blocks()) out.push_back(b);
    return out;
  }();
  return all;
}

std::vector<column> printset_columns() {
  return {{"mul_tax", 'C', 1},     {"prnstyle", 'C', 2},    {"fst_discnm", 'C', 25}, {"snd_discnm", 'C', 25},
          {"trd_discnm", 'C', 25}, {"fth_discnm", 'C', 25}, {"inv_head1", 'C', 136}, {"inv_head2", 'C', 136},
          {"top_header", 'C', 80}, {"footer1", 'C', 136},   {"footer2", 'C', 136},   {"footer3", 'C', 136},
          {"footer4", 'C', 136},   {"footer5", 'C', 136},   {"prn_dec", 'N', 1},     {"lgrbal", 'C', 1},
          {"lastrate", 'C', 1},    {"oth_head", 'C', 80},   {"excise", 'C', 1},      {"tcs", 'C', 1},
          {"sertax", 'C', 1},      {"prn_pan", 'C', 1},     {"prn_email", 'C', 1},   {"prn_tan", 'C', 1},
          {"bank_ac", 'C', 80},    {"fst_copy", 'C', 30},   {"snd_copy", 'C', 30},   {"trd_copy", 'C', 30},
          {"frt_copy", 'C', 30},   {"inv_ser", 'C', 1},     {"zvo", 'C', 1},         {"veg", 'C', 1}};
}

table::changes printset_defaults() {
  return {{"mul_tax", "N"},
          {"prnstyle", "1"},
          {"fst_discnm", "TRADE DISC"},
          {"snd_discnm", "C.D."},
          {"trd_discnm", "SCHEME "},
          {"fth_discnm", "Discount "},
          {"footer1", "1. All Disputes are Subject to Local Jurisdiction."},
          {"footer2", "2. Goods Once Sold Never Taken Back"},
          {"footer3", "3. 24% intt. P.A. will be charged if bill not paid within 15 days."},
          {"footer4", "4. E.&.O.E."},
          {"prn_dec", value(2)},
          {"excise", "N"},
          {"tcs", "N"},
          {"sertax", "N"},
          {"prn_pan", "N"},
          {"prn_email", "Y"},
          {"prn_tan", "N"},
          {"inv_ser", "N"}};
}

namespace {

void export_folder() {
  fs::path p = base::to_host("\\xlsfile\\");
  std::error_code ec;
  if (fs::is_directory(p, ec)) return;
  fs::create_directories(p, ec);
  if (ec) throw base::failure("Cannot create the folder " + p.string() + ": " + ec.message());
}

void make_printset(upgrade& u) {
  const bool made =
      create_by_copy(u.s, u.org.year.org_path, "printset", layout(printset_columns()));
  auto& a = u.s.use("printset", "printset");
  // A creation that stopped before its row leaves the table empty.
  if (a.reccount() == 0) a.append(printset_defaults());
  u.s.close_all();
  if (!made) return;
  const int level = stored_level(u.s);
  // At level 0 the blocks still to come add the columns themselves. At level 12, say, the 7 to 8
  // block is already past, and without this a new printset would never get invbc.
  if (level > 0) catch_up(u, schema_blocks(), "printset", level);
}

void pack_if_deleted(upgrade& u, const char* name) {
  // Asked once, without the lock wait: a table in use elsewhere is not packed
  // this time, and the start goes on at once.
  table::area* a = nullptr;
  try {
    a = u.s.try_use(name, name);
  } catch (const table::table_error&) {
    // Only the opening is forgiven; an error while reading or packing below still goes up to the
    // caller.
    return;
  }
  if (!a) return;
  bool any = false;
  const uint32_t n = a->reccount();
  // Records count from 1, and the search ends at the first deleted row. An empty table never
  // enters the loop and is not packed.
  for (uint32_t r = 1; r <= n && !any; ++r) {
    a->go(r);
    any = a->deleted();
  }
  if (any) a->pack();
  u.s.close(name);
}

bool single_user(upgrade& u) {
  auto& st = u.s.use("stamp", "stamp");
  st.go_top();
  // eof is tested before lan is read, so a stamp without rows counts as single-user.
  bool lan = !st.eof() && st.get("lan").logical();
  u.s.close("stamp");
  return !lan;
}

}  // namespace

void modiinv(upgrade& u) {
  u.s.close_all();
  export_folder();
  make_printset(u);
  // Width 0 means the column is absent. The N is written only when the column is made, so a value
  // changed later survives the next start.
  if (width_of(u.s, "setup", "sheller") == 0) add_column(u.s, "setup", {"sheller", 'C', 1}, value("N"), fill::every_row);
  if (single_user(u))
    for (const char* t : {"vou_trn", "vou_mst", "billdata", "billmst", "mr_trn"}) pack_if_deleted(u, t);
  if (width_of(u.s, "setup", "up_inv") == 0) add_column(u.s, "setup", {"up_inv", 'N', 3}, value(0), fill::every_row);
  u.s.close_all();
  update1(u);
  newfile(u);
  for (const auto* b : ladder_blocks()) run_block(u, *b);
  u.s.close_all();
  // The closing value the stock reports store and the next year takes as opening.
  add_column(u.s, "items", {"item_cval", 'N', 12, 2});
  u.s.close_all();
}

}  // namespace vemo::data
