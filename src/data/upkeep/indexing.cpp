/*
 * Rebuilds the indexes of a year folder from the rows themselves, one table after another.
 * indexing() walks the run table and hands each step to process(), which normally opens the table
 * exclusively, removes doomed and deleted rows, mends a few columns and checks the tag
 * expressions. It then closes the table, because rebuild_tags() opens it again for itself. Rows
 * are packed and mended first, as the tags are built from what is stored. A new index is built
 * beside the old one and takes its place when complete; the account totals are recomputed last.
 */
#include "data/upkeep/indexing.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "base/text.h"
#include "data/settings.h"
#include "data/upkeep/balupdt.h"
#include "table/expr.h"
#include "table/format/cdx.h"
#include "table/format/cdx_build.h"
#include "table/format/dbf.h"
#include "table/index.h"

namespace vemo::data {

namespace {

using table::area;
using table::value;

// A missing table skips its step under present and ends the run with a table_error under always.
enum class when { always, present };
// before is shown once the table is found, ahead of the work; after is shown only when process()
// returns true.
enum class note { none, after, before };

// One step of the run: the table, whether it must exist, and its message.
struct step {
  const char* table;
  when processed;
  note shown;
  const char* message;
};

const step run_table[] = {
    {"cylender", when::present, note::none, ""},
    {"grp_mst", when::present, note::after, "Indexing Grp_mst.dbf "},
    {"agtmst", when::present, note::after, "Indexing agtmst.dbf "},
    {"rec_mst", when::present, note::after, "Indexing rec_mst.dbf "},
    {"rec_det", when::present, note::after, "Indexing rec_det.dbf "},
    {"vat20", when::always, note::none, ""},
    {"vatsetup", when::always, note::after, "Indexing vatsetup.dbf "},
    {"vat15", when::always, note::after, "Indexing vat15.dbf "},
    {"actmst", when::always, note::after, "Indexing actmst.dbf "},
    {"pt_it_rt", when::present, note::after, "Indexing pt_it_Rt.dbf "},
    {"vou_mst", when::always, note::after, "Indexing vou_mst.dbf "},
    {"items", when::always, note::after, "Indexing items.dbf "},
    {"vou_trn", when::always, note::after, "Indexing vou_Trn.dbf "},
    {"lockvat", when::always, note::after, "Indexing lockvat.dbf "},
    {"lockcom", when::present, note::none, ""},
    {"challan", when::always, note::after, "Indexing challan.dbf "},
    {"vou_inv", when::present, note::after, "Indexing vou_inv.dbf "},
    {"gp_mast", when::present, note::after, "Indexing gp_mast.dbf "},
    {"tpt_mast", when::always, note::after, "Indexing tpt_mast.dbf "},
    {"cd_note", when::present, note::after, "Indexing cd_note.dbf "},
    {"asset", when::present, note::none, ""},
    {"fbt_mast", when::present, note::none, ""},
    {"mr_trn", when::always, note::after, "Indexing mr_Trn.dbf "},
    {"billmst", when::present, note::after, "Indexing billmst.dbf "},
    {"billdata", when::present, note::after, "Indexing billdata.dbf "},
    {"ser_tax", when::present, note::none, ""},
    {"saleret", when::present, note::before, "Indexing saleret.dbf "},
    {"saletrn", when::present, note::before, "Indexing saletrn.dbf "},
    {"somst", when::present, note::none, ""},
    {"sodata", when::present, note::none, ""},
    {"com_trn", when::present, note::none, ""},
    {"inv_data", when::present, note::before, "Indexing inv_Data.dbf "},
    {"inv_mst", when::present, note::before, "Indexing inv_mst.dbf "},
    {"stkin", when::present, note::before, "Indexing stkin.dbf "},
    {"stkindet", when::present, note::before, "Indexing stkindet.dbf "},
    {"stkiss", when::present, note::before, "Indexing stkiss.dbf "},
    {"stkisdet", when::present, note::before, "Indexing stkisdet.dbf "},
    {"tktmst", when::present, note::before, "Indexing tktmst.dbf "},
    {"tktdata", when::present, note::before, "Indexing tktdata.dbf "},
    {"contact", when::present, note::none, ""},
    {"srmst", when::present, note::before, "Indexing srmst.dbf "},
    {"srdata", when::present, note::before, "Indexing srdata.dbf "},
    {"pvmst", when::present, note::before, "Indexing pvmst.dbf "},
    {"pvdata", when::present, note::before, "Indexing pvdata.dbf "},
    {"prmst", when::present, note::before, "Indexing prmst.dbf "},
    {"prdata", when::present, note::before, "Indexing prdata.dbf "},
    {"pomst", when::present, note::before, "Indexing pomst.dbf "},
    {"podata", when::present, note::before, "Indexing podata.dbf "},
    {"chlmst", when::present, note::before, "Indexing chlmst.dbf "},
    {"chldata", when::present, note::before, "Indexing chldata.dbf "},
    {"job_mst", when::present, note::before, "Indexing Job_mst.dbf "},
    {"gatein", when::present, note::before, "Indexing gatein.dbf "},
    {"gateout", when::present, note::before, "Indexing gateout.dbf "},
    {"milling", when::present, note::before, "Indexing milling.dbf "},
    {"jmst", when::present, note::before, "Indexing jmst.dbf "},
    {"jdata", when::present, note::before, "Indexing jdata.dbf "},
    {"saleform", when::present, note::before, "Indexing saleform.dbf "},
    {"purmst", when::present, note::before, "Indexing purmst.dbf "},
    {"purdata", when::present, note::before, "Indexing purdata.dbf "},
    {"batchmst", when::present, note::before, "Indexing batchmst.dbf "},
    {"bagretn", when::present, note::none, ""},
    {"taximst", when::present, note::before, "Indexing taximst.dbf "},
    {"exppack", when::present, note::none, ""},
    {"brok_pmst", when::present, note::none, ""},
    {"brok_pdet", when::present, note::none, ""},
    {"rcmdata", when::present, note::none, ""},
};

bool same(std::string_view a, std::string_view b) { return base::upper(a) == base::upper(b); }

// Blank counts as zeros: a blank code and "0000" hold nothing but zeros after trimming and give
// true, while "0010" gives false.
bool all_zeros_or_blank(std::string_view code) {
  std::string t = base::alltrim(code);
  return t.find_first_not_of('0') == std::string::npos;
}

// The challan table of a folder that has none, in the folder of vou_trn.
void create_challan(table::session& s, table::filesystem& fs) {
  auto vt = s.locate("vou_trn");
  if (!vt) throw table::table_error("Table vou_trn not found");
  std::filesystem::path folder = std::filesystem::path(*vt).parent_path();
  table::structure l;
  l.add("SNO", 'N', 2);
  l.add("FRM_DT", 'D', 8);
  l.add("TO_DT", 'D', 8);
  l.add("DISTRICT", 'C', 20);
  l.add("WARD", 'C', 2);
  l.add("DISP_NO", 'C', 10);
  for (const char* n : {"TAX_AMT", "ADD_AMT", "PENALTY", "INTT", "OTHER", "NET_AMT", "P10", "P90"})
    l.add(n, 'N', 10, 2);
  l.add("CST", 'N', 12, 2);
  table::dbf_store::create(fs, (folder / "challan.dbf").generic_string(), l,
                           table::table_format::older);
}

// Rows that the step removes besides those already marked.
std::function<bool(const area&)> doomed(std::string_view t) {
  if (same(t, "actmst")) return [](const area& a) { return all_zeros_or_blank(a.text("am_code")); };
  if (same(t, "vou_trn") || same(t, "lockvat"))
    return [](const area& a) { return a.get("vou_amt").number().is_zero(); };
  return {};
}

std::string cdx_beside(const std::string& dbf_path) {
  std::filesystem::path p(dbf_path);
  std::string ext = p.extension().string();
  // The first letter of the extension decides the case: ITEMS.DBF gets ITEMS.CDX, items.dbf gets
  // items.cdx.
  bool upper = !ext.empty() && ext[1] == 'D';
  return (p.parent_path() / (p.stem().string() + (upper ? ".CDX" : ".cdx"))).generic_string();
}

// The compound index beside a table, its name in any case; empty when there is none.
std::string existing_cdx(table::filesystem& fs, const std::string& dbf_path) {
  std::filesystem::path p(dbf_path);
  std::string stem = p.stem().string();
  // The real disk is listed, so a name in any case is found. Another filesystem is asked for three
  // spellings only: for Items.dbf these are Items.cdx, Items.CDX and ITEMS.CDX.
  if (&fs == &table::disk()) {
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(p.parent_path().empty() ? "." : p.parent_path(), ec)) {
      if (same(e.path().filename().string(), stem + ".cdx")) return e.path().generic_string();
    }
    return {};
  }
  for (const std::string& n : {stem + ".cdx", stem + ".CDX", base::upper(stem) + ".CDX"}) {
    std::string full = (p.parent_path() / n).generic_string();
    if (fs.exists(full)) return full;
  }
  return {};
}

// The cash and receipt markers of the voucher lines `v`, mended while the table is
// held exclusively and before its tags are built. Cash: every line of a voucher that
// has a transfer line on the cash account "0001" becomes "C". Receipts: a line with
// a blank vou_sptag takes the tag of the first receipt or payment, in stored order,
// with its vou_rno as number and its date ("RR" for a receipt, "RP" otherwise).
void mend_markers(table::session& s, area& v) {
  // The step of rec_mst itself is skipped when that table is missing, but the voucher lines cannot
  // be mended without it.
  if (!s.exists("rec_mst")) throw table::table_error("Table rec_mst.dbf not found");
  std::map<std::pair<base::decimal, base::date>, std::string> first;
  {
    area& r = s.use("rec_mst", "indexing_rec_mst");
    r.scan([&](area& m) {
      std::string tag = base::alltrim(m.get("rec_pay").text()) == "R" ? "RR" : "RP";
      // emplace keeps an entry that is already there, so the first stored row of a number and date
      // decides: a receipt 12 followed by a payment 12 of the same day gives RR.
      first.emplace(std::make_pair(m.get("rec_no").number(), m.get("rec_date").day()), tag);
    });
    s.close("indexing_rec_mst");
  }
  // Positions are looked up once instead of for each row, and a missing column stops the step
  // before any marker is changed.
  auto col = [&](const char* n) {
    int c = v.column(n);
    if (c < 0) throw table::table_error("Table vou_trn has no column " + std::string(n));
    return static_cast<size_t>(c);
  };
  const size_t date = col("vou_date"), type = col("vou_type"), no = col("vou_no"),
               acode = col("vou_acode"), tct = col("vou_tct"), sptag = col("vou_sptag"),
               rno = col("vou_rno");
  using voucher = std::tuple<long, std::string, base::decimal>;
  auto key = [&](const area& r) {
    return voucher{r.get(date).day().jdn(), r.get(type).text(), r.get(no).number()};
  };
  std::set<voucher> cash;
  // Cash vouchers are collected in a pass of their own, because the transfer line on 0001 may be
  // stored after other lines of its voucher. With T lines on 0450 and 0001, both end as C.
  v.scan([&](area& r) {
    if (r.get(acode).text() == "0001" && r.get(tct).text() == "T") cash.insert(key(r));
  });
  v.scan([&](area& r) {
    table::changes c;
    if (!cash.empty() && r.get(tct).text() != "C" && cash.count(key(r)))
      c.emplace_back("vou_tct", value("C"));
    // A tag already filled in is not overwritten, and a line whose number and date match no row of
    // rec_mst stays blank.
    if (!first.empty() && base::alltrim(r.get(sptag).text()).empty()) {
      auto it = first.find({r.get(rno).number(), r.get(date).day()});
      if (it != first.end()) c.emplace_back("vou_sptag", value(it->second));
    }
    if (!c.empty()) r.replace(c);
  });
}

// One table of the run table.
bool process(table::session& s, table::filesystem& fs, const step& st, bool mul_sr,
             const progress& show) {
  std::string name = st.table;
  // Created before the lookup, since challan is marked always and its absence would end the run.
  if (same(name, "challan") && !s.exists("challan")) create_challan(s, fs);
  auto path = s.locate(name);
  if (!path) {
    if (st.processed == when::present) return false;
    throw table::table_error("Table " + name + ".dbf not found");
  }
  if (st.shown == note::before && show) show(st.message);
  s.close(name);

  if (same(name, "vat20")) {  // packed only; its tags stay
    // Opened with its tags, unlike the other tables, as no rebuild follows this pack.
    area& a = use_indexed(s, name, name, true, fs);
    a.pack();
    s.close(name);
    return true;
  }

  std::vector<table::tag_def> tags;
  {
    // The probe only tells which columns exist. It is gone at the end of the block, before the
    // table is opened exclusively again.
    auto probe = table::dbf_store::open(fs, *path, true);
    const table::structure& l = probe->layout();
    // A purmst without im_num or a purdata without id_num is left as it is, neither packed nor
    // re-indexed, and still counts as processed.
    if ((same(name, "purmst") && l.find("im_num") < 0) ||
        (same(name, "purdata") && l.find("id_num") < 0))
      return true;
    tags = tags_for(
        name, mul_sr, [&](std::string_view c) { return l.find(c) >= 0; },
        [&](std::string_view t) { return s.exists(t); });
  }
  {
    // The old index stays (out of use) until the new one is built.
    auto store = table::dbf_store::open(fs, *path, true);
    if (store->structural_cdx()) store->set_structural_cdx(false);
    area& a = s.attach(name, std::move(store));
    // Marking comes before the pack, which then removes these rows together with those marked
    // earlier.
    if (auto f = doomed(name)) a.scan([&](area& r) { r.delete_row(); }, f);
    // vat15 keeps its deleted rows; only its tags are renewed.
    if (!same(name, "vat15")) a.pack();
    if (same(name, "vou_trn")) mend_markers(s, a);
    // An empty mrt_stkdt takes the row's mrt_date now, so that the tags built below see the filled
    // value.
    if (same(name, "mr_trn")) {
      a.scan([](area& r) { r.replace("mrt_stkdt", r.get("mrt_date")); },
             [](const area& r) { return r.get("mrt_stkdt").day().empty(); });
    }
    // The rows have to be written out, since rebuild_tags() reads the table through a handle of
    // its own.
    a.data().flush();
    // A key naming a column the table lacks leaves that tag out, said on the message line.
    std::vector<table::tag_def> usable;
    for (table::tag_def& t : tags) {
      try {
        // The compiled result is thrown away; the call only shows whether the key fits the table.
        // Key and condition must both pass, and a tag that fails does not keep the others from
        // being built.
        table::expr::compile(t.key, a);
        if (!t.for_expr.empty()) table::expr::compile(t.for_expr, a);
        usable.push_back(std::move(t));
      } catch (const table::table_error& e) {
        if (show) show("Tag " + t.name + " of " + name + " not built: " + e.what());
      }
    }
    tags = std::move(usable);
    s.close(name);
  }
  // When no tag was usable the list is empty, and this call removes the old index.
  rebuild_tags(fs, *path, tags);
  return true;
}

}  // namespace

void rebuild_tags(table::filesystem& fs, const std::string& table_path,
                  const std::vector<table::tag_def>& tags) {
  auto store = table::dbf_store::open(fs, table_path, true);
  // The flag goes off first, so that a run cut off further down leaves a table that does not claim
  // an index which may be gone.
  if (store->structural_cdx()) store->set_structural_cdx(false);
  const std::string old = existing_cdx(fs, table_path);
  if (tags.empty()) {
    if (!old.empty()) fs.remove(old);
    return;
  }
  // Built beside the old index, which stays when the rows cannot give the new one
  // (damaged data: the message names table, row and column).
  const std::string target = cdx_beside(table_path);
  // items.dbf is staged as items.cdx.tmp. A killed run can leave this file behind; delcdx() clears
  // .tmp files from the folder.
  const std::string staged = target + ".tmp";
  try {
    {
      // The sync puts the pages on disk before the file takes its real name, and the inner block
      // releases the index before the rename.
      auto index = table::cdx_file::create(fs.create(staged), false);
      table::build_tags(*store, *index, tags);
      index->sync();
    }
    // An old index spelled differently, such as ITEMS.CDX beside items.dbf, has to go or the table
    // would have two. One that already has the target name is left for the rename to replace.
    if (!old.empty() && old != target) fs.remove(old);
    fs.rename(staged, target);
  } catch (...) {
    try {
      if (fs.exists(staged)) fs.remove(staged);
      // The old index serves again if it is still there; once it has been removed the flag stays
      // off.
      if (!old.empty() && fs.exists(old)) store->set_structural_cdx(true);
    } catch (...) {
      // the first failure is the one to tell
    }
    throw;
  }
  // Only now, with the index under its final name, is the table marked as having one.
  store->set_structural_cdx(true);
  store->flush();
}

void rebuild_table_tags(table::session& s, std::string_view name, table::filesystem& fs) {
  const auto path = s.locate(name);
  if (!path) return;
  std::vector<table::tag_def> tags;
  {
    auto probe = table::dbf_store::open(fs, *path, true);
    const table::structure& l = probe->layout();
    auto has = [&](std::string_view c) { return l.find(c) >= 0; };
    auto present = [&](std::string_view t) { return s.exists(t); };
    tags = tags_for(name, series_switch(s), has, present);
    if (tags.empty()) tags = template_tags(name, has, present);
  }
  // With no known tags the index must stay untouched, and an empty list would make rebuild_tags()
  // delete it.
  if (!tags.empty()) rebuild_tags(fs, *path, tags);
}

bool series_switch(table::session& s) {
  if (!s.exists("printset")) return false;
  s.close("printset");
  const bool on = setting(s, "printset", "mul_sr") == "Y";
  s.close("printset");
  return on;
}

area& use_indexed(table::session& s, std::string_view name, std::string_view alias, bool exclusive,
                  table::filesystem& fs) {
  area& a = s.use(name, alias, exclusive);
  // An area that already has its orders does not load them a second time.
  if (a.orders().empty()) table::open_cdx_orders(a, fs);
  return a;
}

void indexing(table::session& s, const progress& show, table::filesystem& fs) {
  s.close_all();
  bool mul_sr = series_switch(s);
  for (const step& st : run_table) {
    // process() stands first in the condition so that it runs for each step, whether or not a
    // message line was given.
    if (process(s, fs, st, mul_sr, show) && st.shown == note::after && show) show(st.message);
  }
  if (show) show("Completed.....");
  balupdt(s, show, fs);
  s.close_all();
}

}  // namespace vemo::data
