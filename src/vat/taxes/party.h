#pragma once
// The party columns of the tax reports: an account found by code through the
// tag act_code, each code sought once and kept; a code without an account
// gives blank fields.
#include <string>
#include <unordered_map>

#include "table/session.h"

namespace vemo::vat::taxes {

struct party_fields {
  std::string code, name, town, state, gstin, pan, lglnm;  // as stored, right-trimmed
  // The legal name when it differs from the name (both trimmed), else blank.
  std::string other_legal_name() const;
};

class party_book {
 public:
  explicit party_book(table::session& s);
  const party_fields& of(const std::string& code);

 private:
  table::area& act_;
  std::unordered_map<std::string, party_fields> known_;
};

}  // namespace vemo::vat::taxes
