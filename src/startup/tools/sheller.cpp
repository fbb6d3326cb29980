/*
 * Rebuilds the indexes of a fixed list of tables in one loop, taking tag names and key expressions
 * from that list.
 */
#include "startup/tools/sheller.h"

#include "table/alter.h"

namespace vemo::startup {

namespace {

struct milling_table {
  const char* name;
  const char* number_tag;
  const char* number_key;
  const char* party_tag;
  const char* party_key;
};

// STR right-aligns the number in five places, so 42 sorts before 100 as text; DTOS puts the year
// first, so a party's rows follow by date.
constexpr milling_table tables[] = {
    {"gatein", "gno", "STR(g_no,5)", "gpcdt", "g_pcode+DTOS(g_date)"},
    {"gateout", "gno", "STR(g_no,5)", "gpcdt", "g_pcode+DTOS(g_date)"},
    {"milling", "mno", "STR(m_no,5)", "cpcdt", "m_pcode+DTOS(m_date)"},
};

}  // namespace

void reindex_milling(table::session& s, runtime::messages& msg) {
  // An area this session still had open could stand in the way of the exclusive opening.
  s.close_all();
  for (const auto& t : tables) {
    auto path = s.locate(t.name);
    if (!path) continue;
    msg.notice(std::string("Indexing ") + t.name + ".dbf ");
    table::area& a = s.use(t.name, {}, true);
    a.pack();
    std::vector<table::tag_def> tags;
    for (auto [tag, key] :
         {std::pair{t.number_tag, t.number_key}, std::pair{t.party_tag, t.party_key}}) {
      table::tag_def def;
      def.name = tag;
      def.key = key;
      tags.push_back(def);
    }
    table::write_index(a, *path, tags);
    s.close(t.name);
  }
}

}  // namespace vemo::startup
