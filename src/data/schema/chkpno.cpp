/*
 * Numbers the headers in one pass and then carries the numbers into three dependent tables. The
 * header pass must come first, since it fills the in-memory map from document number and party to
 * running number that the later passes look up. Each later pass builds a key from its own columns
 * and replaces one column.
 */
#include "data/schema/chkpno.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "base/text.h"

namespace vemo::data {

using base::decimal;
using table::area;
using table::trimmed;
using table::value;

namespace {

using doc_key = std::pair<long long, std::string>;  // document number, party

// A row that match refuses, or whose key has no header, keeps the value it had in target.
void number_rows(area& a, const std::map<doc_key, long long>& numbers, const char* target,
                 const std::function<bool(const area&, doc_key&)>& match) {
  a.scan([&](area& r) {
    doc_key k;
    if (!match(r, k)) return;
    auto it = numbers.find(k);
    if (it != numbers.end()) r.replace(target, value(it->second));
  });
}

}  // namespace

void chkpno(table::session& s) {
  s.close_all();
  auto& mst = s.use("purmst", "purmst");
  std::map<doc_key, long long> numbers;
  long long n = 0;
  mst.scan([&](area& r) {
    ++n;
    r.replace("im_pno", value(n));
    numbers[{r.get("im_num").number().to_ll(), r.text("im_ccode", trimmed::right)}] = n;
  });

  number_rows(s.use("purdata", "purdata"), numbers, "id_pno", [](const area& r, doc_key& k) {
    k = {r.get("id_num").number().to_ll(), r.text("id_ccode", trimmed::right)};
    return true;
  });
  number_rows(s.use("mr_trn", "mr_trn"), numbers, "mrt_pno", [](const area& r, doc_key& k) {
    if (r.text("mrt_type", trimmed::right) != "PV") return false;
    decimal ref = decimal::val(r.get("mrt_ref").text());
    // A reference of 12.5 differs from its whole part 12, so it is skipped and not taken for
    // document 12.
    if (ref != decimal(ref.to_ll())) return false;
    k = {ref.to_ll(), r.text("mrt_acode", trimmed::right)};
    return true;
  });
  // vou_bno holds the number as text, left-aligned.
  std::map<std::pair<std::string, std::string>, long long> by_bno;
  // The same numbers under a text key: document 45 is found as "45" once the trailing blanks of
  // vou_bno are cut.
  for (const auto& [k, num] : numbers) by_bno[{std::to_string(k.first), k.second}] = num;
  auto& vou = s.use("vou_trn", "vou_trn");
  vou.scan([&](area& r) {
    if (r.text("vou_type", trimmed::right) != "PV" || r.text("vou_abc", trimmed::right) != "P")
      return;
    std::string bno = r.get("vou_bno").text();
    if (!bno.empty() && bno[0] == ' ') return;
    auto it = by_bno.find({base::rtrim(bno), r.text("vou_supp", trimmed::right)});
    if (it != by_bno.end()) r.replace("vou_pno", value(it->second));
  });
  s.close_all();
}

}  // namespace vemo::data
