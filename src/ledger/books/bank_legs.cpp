/*
 * Decodes voucher legs straight from record bytes and looks up account names by code. A leg_reader
 * finds the columns once, then cuts the fields out of as many records as it is given. The
 * functions that open tables put the caller's selected area back afterwards.
 */
#include "ledger/books/bank_legs.h"

#include "base/text.h"
#include "data/open.h"
#include "ledger/rows.h"

namespace vemo::ledger::books {

namespace {

const table::field& column(const table::area& a, std::string_view name) {
  const int i = a.layout().find(name);
  if (i < 0) throw table::table_error(a.alias() + " lacks the column " + std::string(name));
  return a.layout()[size_t(i)];
}

std::string_view bytes(std::string_view rec, const table::field& f) {
  return rec.substr(size_t(f.offset), size_t(f.len));
}

base::date day(std::string_view rec, const table::field& f) {
  const auto d = base::date::parse_ymd(bytes(rec, f));
  // Bytes that do not parse as a date, such as blanks, give an empty date.
  return d ? *d : base::date();
}

}  // namespace

// The pointers lead into the layout of `vou`, so the reader must not outlive that area.
leg_reader::leg_reader(const table::area& vou)
    : date_(&column(vou, "vou_date")),
      type_(&column(vou, "vou_type")),
      no_(&column(vou, "vou_no")),
      acode_(&column(vou, "vou_acode")),
      dc_(&column(vou, "vou_dc")),
      amt_(&column(vou, "vou_amt")),
      desc_(&column(vou, "vou_desc")),
      cleaon_(&column(vou, "vou_cleaon")) {}

bank_leg leg_reader::leg(std::string_view rec, bool with_bytes) const {
  bank_leg l;
  l.date = day(rec, *date_);
  l.type = std::string(bytes(rec, *type_));
  l.no = static_cast<long>(base::decimal::val(bytes(rec, *no_)).to_ll());
  l.acode = std::string(bytes(rec, *acode_));
  // Whatever is not "D" counts as a credit.
  l.debit = bytes(rec, *dc_) == "D";
  l.amt = base::decimal::val(bytes(rec, *amt_));
  l.desc = base::rtrim(bytes(rec, *desc_));
  l.cleaon = day(rec, *cleaon_);
  if (with_bytes) l.bytes = std::string(rec);
  return l;
}

bool leg_reader::same_but_clearing(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  const size_t at = size_t(cleaon_->offset), n = size_t(cleaon_->len);
  // Compares what lies before and after the field: at offset 80 with length 8, bytes 0 to 79 and
  // those from 88 on.
  return a.substr(0, at) == b.substr(0, at) && a.substr(at + n) == b.substr(at + n);
}

std::string voucher_text(const base::date& d, std::string_view type, long no) {
  // 5 April 2024, type CV, number 12 gives "20240405CV    12". Padding the number on the left
  // makes 9 sort before 10.
  return d.ymd() + base::padr(type, 2) + base::padl(std::to_string(no), 6);
}

table::area& voucher_lines(table::session& s) {
  if (table::area* a = s.find("tmptrn")) return *a;
  table::area* was = s.current_or_none();
  table::area& a = data::open(s, "vou_trn", "tmptrn");
  if (was) s.select(was->alias());
  return a;
}

std::optional<std::string> account_name(table::session& s, std::string_view code) {
  table::area* was = s.current_or_none();
  table::area& act = data::open(s, "actmst");
  if (was) s.select(was->alias());
  std::optional<std::string> name;
  for_each_bytes_with_prefix(act, "act_code", base::padr(base::rtrim(code), 4),
                             [&](uint32_t, std::string_view rec) {
                               // The first record with the code decides; later ones are passed
                               // over.
                               if (name) return;
                               const table::field& f = column(act, "am_name");
                               name = base::rtrim(bytes(rec, f));
                             });
  return name;
}

const std::optional<std::string>& account_names::operator()(const std::string& code) {
  auto it = known_.find(code);
  // A missing account is stored as nullopt, so it is not looked up again either.
  if (it == known_.end()) it = known_.emplace(code, account_name(s_, code)).first;
  return it->second;
}

}  // namespace vemo::ledger::books
