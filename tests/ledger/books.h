#pragma once
// A year folder ABC/2024 with the voucher, account and item tables of the
// catalogue (and the columns the upgrades add that the postings read), each with a
// compound index holding the tags the postings use.
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "ledger/journal.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "support/temp_folder.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

namespace fsys = std::filesystem;
using base::decimal;
using table::changes;
using table::value;

inline const std::vector<std::string>& book_tables() {
  static const std::vector<std::string> t = {"actmst",  "vou_mst", "vou_trn", "mr_trn",
                                             "com_trn", "vou_inv", "items"};
  return t;
}

// Builds the tables in `year` (through `fs`); none may be open.
inline void make_books(const fsys::path& year, table::filesystem& fs = table::disk()) {
  // Columns the upgrades add (or the postings read) that the catalogue lacks.
  const std::vector<std::pair<std::string, data::column>> extra = {
      {"vou_trn", {"vou_user", 'C', 20}},    {"mr_trn", {"mrt_free", 'N', 5, 2}},
      {"items", {"item_fsale", 'N', 12, 3}}, {"items", {"item_pack", 'N', 8}},
      {"items", {"showstk", 'C', 1}},        {"actmst", {"am_cldc", 'C', 2}}};
  const std::vector<std::string> used = {"vtdtypno",  "acdtn",     "vmdtypno",
                                         "mrtdtnotp", "mrticdt",   "act_code",
                                         "item_code", "comdtypno", "vindtypno"};
  for (const auto& name : book_tables()) {
    const data::table_def* def = data::find_table(name);
    table::structure l = def->layout;
    for (const auto& [t, c] : extra)
      if (t == name && l.find(c.name) < 0) l.add(c.name, c.type, c.len, c.dec);
    const std::string path = (year / (name + ".dbf")).string();
    table::dbf_store::create(fs, path, l, table::table_format::older);
    std::vector<table::tag_def> tags;
    for (const auto& t : def->tags)
      for (const auto& u : used)
        if (t.name == u) tags.push_back(t);
    data::rebuild_tags(fs, path, tags);
  }
  auto ps = table::dbf_store::create(fs, (year / "printset.dbf").string(),
                                     data::layout({{"gluto", 'C', 1}}), table::table_format::older);
  ps->add(std::string(" N", 2));
}

struct books_folder {
  fsys::path program;
  fsys::path year;
  runtime::context ctx;

  explicit books_folder(const std::string& prefix)
      : program(fresh_folder(prefix)), year(program / "ABC" / "2024") {
    fsys::create_directories(year);
    make_books(year);
    ctx.company.org_cc = "0001";
    ctx.company.org_stk = "Y";
    ctx.user.user_name = "TESTER";
  }
  ~books_folder() {
    std::error_code ec;
    if (!::testing::Test::HasFailure()) fsys::remove_all(program, ec);
  }
  // A session on the folder, opening tables through `fs`.
  std::unique_ptr<table::session> session(table::filesystem& fs = table::disk()) const {
    auto s = std::make_unique<table::session>(
        program.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
          return table::dbf_store::open(fs, p, ex);
        });
    s->set_path("ABC/2024");
    s->set_retry({400, std::chrono::milliseconds(5)});
    return s;
  }
  void rows(table::session& s, const std::string& name, const std::vector<changes>& rs) const {
    auto& a = data::use_indexed(s, name, "fill_" + name);
    for (const auto& r : rs) a.append(r);
    s.close("fill_" + name);
  }
};

inline changes account(const char* code, const char* name, const char* obal) {
  return {{"am_code", value(code)}, {"am_name", value(name)}, {"am_obal", decimal::parse(obal)}};
}
inline changes item(const char* code, const char* oqty, int pack = 0, const char* showstk = "Y") {
  return {{"item_code", value(code)},
          {"item_desc", value(std::string("ITEM ") + code)},
          {"item_oqty", decimal::parse(oqty)},
          {"item_pack", pack},
          {"showstk", value(showstk)}};
}
inline ledger::entry_line line(const char* code, const char* dc, const char* amt,
                               const char* desc = "") {
  return {code, dc, decimal::parse(amt), {{"vou_desc", value(desc)}}};
}
inline changes movement(const char* icode, const char* io, const char* qty,
                        const char* free = "0") {
  return {{"mrt_icode", value(icode)},
          {"mrt_io", value(io)},
          {"mrt_qty", decimal::parse(qty)},
          {"mrt_free", decimal::parse(free)}};
}

}  // namespace vemo::testing
