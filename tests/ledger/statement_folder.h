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
    make("actmst", {}, {"act_code", "act_name", "amtamn"}, year);
    make_lines("billdata", {{"idvrnum", "id_vr+STR(id_num,5)"}});
    make_lines("srdata", {{"idvrnum", "id_vr+STR(id_num,5)"}});
    make_lines("purdata", {{"idccdt", "id_ccode+DTOS(id_date)"}});
    make_lines("prdata", {{"idvrnum", "id_vr+STR(id_num,12)"}});
    make("items", {}, {"item_code"}, year);
    make("vou_trn", {}, {"acdtn", "vtdtypno"}, year);
  }

  // The template's table `name` in `folder`, with the tags named (the columns are
  // the template's: the second argument is not used).
  static void make(const std::string& name, const std::vector<data::column>& /*unused*/,
                   const std::vector<std::string>& tags, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    make_book_table(folder, {name, {}, tags});
  }

  // A line table of the document family (the template's), with the tags given.
  void make_lines(const std::string& name, const std::vector<table::tag_def>& tags) {
    make_book_table(year, {name});
    data::rebuild_tags(table::disk(), (year / (name + ".dbf")).string(), tags);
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
