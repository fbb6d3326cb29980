/*
 * Builds a small company folder on disk and seeds it with accounts and items, so that list code
 * can run against real table files. The constructor creates the folder, then the empty tables,
 * then the context, and last fills the masters through a session of its own. Tests open another
 * session on the same files, store a document with `add` and attach lines with `add_line`. The
 * same `doc` value goes to both calls, since its kind, number, date, party and bill number are
 * what tie the rows together.
 */
#pragma once
// A small year folder ABC/2024 for the purchase list, print and tools: purmst,
// purdata, actmst, items, vou_trn and vatsetup of the template's layout, and
// helpers that add purchases, their lines and purchase voucher legs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "data/schema/schema.h"
#include "runtime/context.h"
#include "support/book.h"
#include "support/temp_folder.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

struct list_books {
  // `year` is built from `program`, and members are initialised in the order of declaration, so
  // `program` has to stay first.
  std::filesystem::path program, year;
  runtime::context ctx;

  explicit list_books(const std::string& prefix)
      : program(fresh_folder(prefix)), year(program / "ABC" / "2024") {
    std::filesystem::create_directories(year);
    // The tables have to exist before the first session below opens them to append rows.
    for (const char* t : {"purmst", "purdata", "actmst", "items", "vou_trn", "vatsetup"}) make(t);
    ctx.company.org_cc = "0001";
    ctx.company.org_name = "ABC TRADERS";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.doc.vr = "G";
    auto s = session();
    // Account 0100 has 30 credit days and 0200 has none. A code not listed here, such as 0999,
    // serves tests as a missing account, so adding it would change what they check.
    rows(*s, "actmst",
         {{{"am_code", table::value("0001")}, {"am_name", table::value("CASH IN HAND")}},
          {{"am_code", table::value("0100")},
           {"am_name", table::value("SUPPLIER CO")},
           {"am_town", table::value("AGRA")},
           {"am_bank", table::value("SUPCO")},
           {"am_email", table::value("sup@example.com")},
           {"am_crdays", table::value(30)}},
          {{"am_code", table::value("0200")},
           {"am_name", table::value("OTHER MILLS")},
           {"am_town", table::value("KANPUR")}},
          {{"am_code", table::value("0300")}, {"am_name", table::value("PURCHASE 5")}}});
    rows(*s, "items",
         {{{"item_code", table::value("0010")},
           {"item_desc", table::value("RICE")},
           {"hsn", table::value("1006")},
           {"item_wgt", table::value(base::decimal::parse("25.5"))},
           {"item_mrp", table::value(base::decimal::parse("60"))}},
          {{"item_code", table::value("0011")},
           {"item_desc", table::value("OIL")},
           {"hsn", table::value("1515")}}});
  }

  // The year table `name`, empty, of the template's layout.
  void make(const std::string& name) const {
    // Writes straight to the year folder without a session; the file name must match the name a
    // session later opens.
    table::dbf_store::create(table::disk(), (year / (name + ".dbf")).string(), template_layout(name),
                             table::table_format::older);
  }

  // Each call gives the caller a new session over the same files. The path is relative to the
  // program folder and has to name the same place as `year`.
  std::unique_ptr<table::session> session() const {
    auto s = std::make_unique<table::session>(program.string());
    s->set_path("ABC/2024");
    return s;
  }
  void rows(table::session& s, const std::string& name,
            const std::vector<table::changes>& rs) const {
    // Uses an alias of its own and closes that one, so an area the test holds under the plain
    // table name is neither appended through nor closed here.
    auto& a = s.use(name, "fill_" + name);
    for (const auto& r : rs) a.append(r);
    s.close("fill_" + name);
  }

  // A purchase (or order) with its amounts; `posted` adds its "PV" leg.
  struct doc {
    // Tests fill this by position, for example {1, day, "CASH1", "0001", "G", "50"}, so a new
    // field belongs at the end, with a default.
    long pno;
    base::date day;
    std::string bno;
    std::string party = "0100";
    std::string vr = "G";
    std::string net = "105.00";
    bool posted = true;
    std::string bc = "B";
    base::date bill_day{};
    base::date itc{};
    std::string typed_name{};
  };
  void add(table::session& s, const doc& d) const {
    // Parsed once for the document and its voucher leg, so both carry the same amount. The taxable
    // value of 100 and the taxes of 2.50 are fixed and do not follow `net`.
    const base::decimal net = base::decimal::parse(d.net);
    // An empty bill date falls back to the entry date. The typed town is filled just when a typed
    // name is given, as for a cash purchase.
    rows(s, "purmst",
         {{{"im_vr", table::value(d.vr)},
           {"im_pno", table::value(static_cast<long long>(d.pno))},
           {"im_date", table::value(d.day)},
           {"im_pbdt", table::value(d.bill_day.empty() ? d.day : d.bill_day)},
           {"im_bno", table::value(d.bno)},
           {"im_ccode", table::value(d.party)},
           {"im_pty", table::value(d.typed_name)},
           {"im_ptytown", table::value(d.typed_name.empty() ? "" : "TYPED TOWN")},
           {"im_sltype", table::value("PSR")},
           {"im_bc", table::value(d.bc)},
           {"im_itcdt", table::value(d.itc)},
           {"im_txb_amt", table::value(base::decimal(100))},
           {"im_grs_amt", table::value(base::decimal(100))},
           {"im_psgst", table::value(base::decimal::parse("2.50"))},
           {"im_pcgst", table::value(base::decimal::parse("2.50"))},
           {"im_pagst", table::value(base::decimal::parse("0.10"))},
           {"im_net_amt", table::value(net)}}});
    // An order (kind "O") gets no leg even with `posted` left at its default of true.
    if (d.posted && d.vr != "O")
      rows(s, "vou_trn",
           {{{"vou_no", table::value(1)},
             {"vou_date", table::value(d.day)},
             {"vou_type", table::value("PV")},
             {"vou_abc", table::value(d.vr)},
             {"vou_pno", table::value(static_cast<long long>(d.pno))},
             {"vou_acode", table::value(d.party)},
             {"vou_amt", table::value(net)}}});
  }
  // A stored line of document `d`.
  struct line {
    // The amount is stored as given and not worked out from quantity and rate, so the caller keeps
    // them in step: 2.5 x 40 = 100.
    std::string icode, qty, rate, amt;
    std::string hsn{};
    std::string sg = "2.5", cg = "2.5", ig = "0";
    std::string head{};
    std::string ptax = "5";
  };
  void add_line(table::session& s, const doc& d, const line& l) const {
    using base::decimal;
    const decimal amt = decimal::parse(l.amt);
    const decimal sg = decimal::parse(l.sg), cg = decimal::parse(l.cg), ig = decimal::parse(l.ig);
    // A line of an order is stored with serial 0, which leaves the bill number to tell two orders
    // of one party and day apart. Each tax is amount x rate / 100, kept to 6 places and then
    // rounded to 2: 30 at 2.5 % is 0.75. No check is made that the document exists, so a test can
    // store a line without one.
    rows(s, "purdata",
         {{{"id_vr", table::value(d.vr)},
           {"id_pno", table::value(static_cast<long long>(d.vr == "O" ? 0 : d.pno))},
           {"id_date", table::value(d.day)},
           {"id_ccode", table::value(d.party)},
           {"id_bno", table::value(d.bno)},
           {"id_icode", table::value(l.icode)},
           {"id_hsn", table::value(l.hsn)},
           {"id_qty", table::value(decimal::parse(l.qty))},
           {"id_rate", table::value(decimal::parse(l.rate))},
           {"id_amt", table::value(amt)},
           {"id_ptax", table::value(decimal::parse(l.ptax))},
           {"id_psgrt", table::value(sg)},
           {"id_pcgrt", table::value(cg)},
           {"id_pigrt", table::value(ig)},
           {"id_psgamt", table::value(base::round((amt * sg).div(decimal(100), 6), 2))},
           {"id_pcgamt", table::value(base::round((amt * cg).div(decimal(100), 6), 2))},
           {"id_pigamt", table::value(base::round((amt * ig).div(decimal(100), 6), 2))},
           {"id_pcolcd", table::value(l.head)}}});
  }
};

}  // namespace vemo::testing
