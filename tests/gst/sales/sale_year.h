/*
 * Puts a year of real tables on disk for one test and hands it back as an open session plus a
 * filled-in context. The helpers reach a table by name through that session: those for accounts,
 * sale types and bills append a row of defaults followed by the caller's columns, while the
 * printset helper rewrites a single row. A failed test keeps its folder on disk.
 */
#pragma once
// A year folder ABC/2024 copied from the installation's template (every column
// the upgrades add, made once per build), with a session on it, the
// context of the year and helpers that fill the sale tables.
#include <filesystem>
#include <memory>
#include <string>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/installation.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "support/temp_folder.h"
#include "support/template_cache.h"
#include "table/session.h"

namespace vemo::gst::testing {

using base::decimal;
using table::changes;
using table::value;

inline const std::filesystem::path& template_year() { return vemo::testing::top_template(); }

struct sale_year {
  std::filesystem::path program;
  std::filesystem::path year;
  std::unique_ptr<table::session> s;
  runtime::context ctx;

  // copy_file takes plain files, so a subfolder in the template's data folder would throw here.
  // The copy comes before the session, whose tables then open on a finished year.
  explicit sale_year(const std::string& prefix)
      : program(vemo::testing::fresh_folder(prefix)), year(program / "ABC" / "2024") {
    std::filesystem::create_directories(year);
    for (const auto& e : std::filesystem::directory_iterator(template_year() / "data"))
      std::filesystem::copy_file(e.path(), year / e.path().filename());
    s = std::make_unique<table::session>(program.string());
    s->set_path("ABC\\2024\\");
    ctx.company.org_gstin = "03AAPFU0939F1ZV";
    ctx.company.org_cc = "0001";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = base::date(2025, 3, 31);
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.user.user_name = "ADMINISTRATOR";
  }
  // The session is still alive while this body runs, so its files are closed before the folder
  // goes; Windows normally refuses to delete an open file. The error_code overload keeps a failed
  // delete from throwing out of a destructor.
  ~sale_year() {
    s->close_all();
    std::error_code ec;
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(program, ec);
  }

  table::area& area(const char* name) { return data::open(*s, name); }
  // printset's one row: the columns given.
  void printset(const changes& c) {
    table::area& p = area("printset");
    // An empty table stands at eof after go_top and gets its row first; a second call rewrites
    // that same row.
    p.go_top();
    if (p.eof()) p.append_blank();
    p.replace(c);
  }
  void account(const std::string& code, const std::string& name, const changes& more = {}) {
    changes c = {{"am_code", code}, {"am_name", name}, {"am_type", "1004"}};
    c.insert(c.end(), more.begin(), more.end());
    area("actmst").append(c);
  }
  void sale_type(const std::string& code, const std::string& inv_vr, const std::string& sc,
                 const changes& more = {}) {
    changes c = {{"sl_code", code},
                 {"sl_name", "TYPE " + code},
                 {"inv_vr", inv_vr},
                 {"sc", sc},
                 {"vatgst", "G"}};
    c.insert(c.end(), more.begin(), more.end());
    area("invsetup").append(c);
  }
  void bill(const std::string& kind, long num, base::date d, const changes& more = {}) {
    changes c = {{"im_vr", kind},
                 {"im_sr", " "},
                 {"im_num", value(static_cast<long long>(num))},
                 {"im_date", d},
                 {"im_bc", "B"}};
    c.insert(c.end(), more.begin(), more.end());
    area("billmst").append(c);
  }
};

}  // namespace vemo::gst::testing
