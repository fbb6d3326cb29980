/*
 * Finds an account's report fields by code and answers a repeated code from memory.
 */
#include "vat/taxes/party.h"

#include "base/text.h"
#include "data/open.h"

namespace vemo::vat::taxes {

std::string party_fields::other_legal_name() const {
  return base::alltrim(lglnm) == base::alltrim(name) ? std::string() : base::alltrim(lglnm);
}

party_book::party_book(table::session& s) : act_(data::open(s, "actmst")) {}

const party_fields& party_book::of(const std::string& code) {
  auto at = known_.find(code);
  if (at != known_.end()) return at->second;
  party_fields p;
  p.code = code;
  if (!code.empty()) {
    table::place_kept kept(act_, true);
    act_.clear_filter();
    data::set_order(act_, "act_code");
    if (act_.seek(table::value(code)) && act_.text("am_code") == code) {
      using table::trimmed;
      p.name = act_.text("am_name", trimmed::right);
      p.town = act_.text("am_town", trimmed::right);
      p.state = act_.text("am_state", trimmed::right);
      p.gstin = act_.text("am_gstin", trimmed::right);
      p.pan = act_.text("am_pan", trimmed::right);
      p.lglnm = act_.text("am_lglnm", trimmed::right);
    }
  }
  // A code without an account is kept as well, blank but for its code, so it is not sought again.
  // The reference stays valid while the book lives, since an unordered_map does not move its
  // elements when it grows.
  return known_.emplace(code, std::move(p)).first->second;
}

}  // namespace vemo::vat::taxes
