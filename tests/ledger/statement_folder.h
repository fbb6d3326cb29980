#pragma once
// The cash books' year folder (cash_folder.h) with what the statements read
// besides: the document line tables with their tags, items, setup, and the
// folders of other years of the company ABC, each with actmst and vou_trn.
#include <string>

#include "cash_folder.h"
#include "data/schema/catalogue.h"
#include "data/upkeep/indexing.h"

namespace vemo::testing {

struct statement_folder : cash_folder {
  explicit statement_folder(const std::string& prefix) : cash_folder(prefix) {
    ctx.company.org_code = "ABC";
    ctx.year.org_fy = "2024-2025";
    ctx.user.user_name = "TESTER";
    make("actmst", {{"am_ccb", 'C', 1}, {"am_block", 'C', 1}}, {"act_code", "act_name", "amtamn"},
         year);
    const std::vector<data::column> lines = {
        {"id_sr", 'C', 1}, {"id_idesc", 'C', 200}, {"id_pno", 'N', 5}};
    make_lines("billdata", 5, lines, {{"idvrnum", "id_vr+STR(id_num,5)"}});
    make_lines("srdata", 5, lines, {{"idvrnum", "id_vr+STR(id_num,5)"}});
    make_lines("purdata", 12, lines, {{"idccdt", "id_ccode+DTOS(id_date)"}});
    make_lines("prdata", 12, lines, {{"idvrnum", "id_vr+STR(id_num,12)"}});
    make("items", {}, {"item_code"}, year);
    make("vou_trn", {{"vou_sr", 'C', 1}, {"vou_pno", 'N', 5}}, {"acdtn", "vtdtypno"}, year);
  }

  // The table `name` of the catalogue in `folder`, with columns and tags.
  static void make(const std::string& name, const std::vector<data::column>& extra,
                   const std::vector<std::string>& tags, const std::filesystem::path& folder) {
    const data::table_def* def = data::find_table(name);
    table::structure l = def->layout;
    for (const auto& c : extra)
      if (l.find(c.name) < 0) l.add(c.name, c.type, c.len, c.dec);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (name + ".dbf")).string();
    table::dbf_store::create(table::disk(), path, l, table::table_format::older);
    std::vector<table::tag_def> keep;
    for (const auto& t : def->tags)
      for (const auto& u : tags)
        if (t.name == u) keep.push_back(t);
    data::rebuild_tags(table::disk(), path, keep);
  }

  // A line table of billdata's layout with the number `width` wide.
  void make_lines(const std::string& name, int width, const std::vector<data::column>& extra,
                  const std::vector<table::tag_def>& tags) {
    table::structure l;
    for (const table::field& c : data::find_table("billdata")->layout.fields())
      l.add(c.name, c.type, c.name == "id_num" ? width : c.len, c.dec);
    for (const auto& c : extra) l.add(c.name, c.type, c.len, c.dec);
    const std::string path = (year / (name + ".dbf")).string();
    table::dbf_store::create(table::disk(), path, l, table::table_format::older);
    data::rebuild_tags(table::disk(), path, tags);
  }
  // A settings table of the catalogue with one row.
  void make_settings(const std::string& name) {
    make(name, {}, {}, year);
    data::open(*s, name).append({});
  }

  // The folder of another year, with its actmst and vou_trn.
  std::filesystem::path other_year(int y) {
    const auto folder = program / "ABC" / std::to_string(y);
    make("actmst", {}, {"act_code", "act_name", "amtamn"}, folder);
    make("vou_trn", {}, {"acdtn", "vtdtypno"}, folder);
    return folder;
  }
  // A row appended to a table of another year's folder.
  void put(int y, const std::string& name, const table::changes& c) {
    auto& a = s->use("ABC/" + std::to_string(y) + "/" + name, "fill_other");
    a.append(c);
    s->close("fill_other");
  }
  void line(const char* table, const table::changes& c) { data::open(*s, table).append(c); }
};

}  // namespace vemo::testing
