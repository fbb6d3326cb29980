#include "startup/tools/sheller.h"

#include <filesystem>

#include "table/cdx.h"
#include "table/dbf.h"

namespace vemo::startup {

namespace {

struct milling_table {
  const char* name;
  const char* number_tag;
  const char* number_key;
  const char* party_tag;
  const char* party_key;
};

constexpr milling_table tables[] = {
    {"gatein", "gno", "STR(g_no,5)", "gpcdt", "g_pcode+DTOS(g_date)"},
    {"gateout", "gno", "STR(g_no,5)", "gpcdt", "g_pcode+DTOS(g_date)"},
    {"milling", "mno", "STR(m_no,5)", "cpcdt", "m_pcode+DTOS(m_date)"},
};

// The index file beside a table file, in the case of its extension.
std::string index_path(const std::string& table_path) {
  std::filesystem::path p(table_path);
  std::string ext = p.extension().string();
  bool upper = !ext.empty() && ext[1] == 'D';
  return p.replace_extension(upper ? ".CDX" : ".cdx").string();
}

}  // namespace

void reindex_milling(table::session& s, runtime::messages& msg) {
  s.close_all();
  for (const auto& t : tables) {
    auto path = s.locate(t.name);
    if (!path) continue;
    msg.notice(std::string("Indexing ") + t.name + ".dbf ");
    table::area& a = s.use(t.name, {}, true);
    a.pack();
    auto cdx = table::cdx_file::create(table::disk().create(index_path(*path)), false);
    for (auto [tag, key] :
         {std::pair{t.number_tag, t.number_key}, std::pair{t.party_tag, t.party_key}}) {
      table::tag_def def;
      def.name = tag;
      def.key = key;
      table::order& o = a.add_order(def);
      table::key_batch keys(o.key_len());
      a.set_order("");
      a.scan([&](table::area& r) { keys.add(o.key_any(r), r.recno()); });
      keys.sort();
      table::cdx_tag_def d;
      d.name = tag;
      d.key_expr = key;
      d.kind = o.key_kind();
      d.key_len = o.key_len();
      cdx->add_tag(d, keys);
    }
    cdx.reset();
    if (auto* dbf = dynamic_cast<table::dbf_store*>(&a.data())) dbf->set_structural_cdx(true);
    s.close(t.name);
  }
}

}  // namespace vemo::startup
