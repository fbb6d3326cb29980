#pragma once
// Two users of one year and one stored document: A shows it, B saves a change
// of it, then A saves (and deletes) the copy A showed. Each kind of document
// gives its own steps; the driver checks that A is refused with the kind's
// message and that every row of the kind's tables stands as B left it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/failure.h"
#include "data/open.h"
#include "ledger/document.h"
#include "table/session.h"

namespace vemo::testing {

struct stale_kind {
  std::string name;
  // A new user's session on the kind's year.
  std::function<std::unique_ptr<table::session>()> session;
  // Stores the document the users then share.
  std::function<void(table::session&)> add;
  // The stored document read as the kind's form reads it to show it.
  std::function<ledger::shown_row(table::session&)> show;
  // Saves a change of the document over `shown`: B's (`theirs`) and A's differ.
  std::function<void(table::session&, const ledger::shown_row& shown, bool theirs)> modify;
  // Deletes the document over `shown`; empty when the kind's delete is not run.
  std::function<void(table::session&, const ledger::shown_row& shown)> remove;
  // The tables the document stands in.
  std::vector<std::string> tables;
  std::string message = ledger::document_changed;
  // B's change leaves the header's bytes as A saw them (it changes only the rows
  // the document owns besides: lines, settlements).
  bool header_kept = false;
};

// The header row `at` of `head`, read as a form reads the row it shows.
inline ledger::shown_row shown_at(table::session& s, const std::string& head, uint32_t at) {
  table::area& a = data::open(s, head);
  a.go(at);
  return ledger::shown_of(a);
}

// Every record of each table, deleted or not, as stored.
inline std::map<std::string, std::vector<std::string>> stored_records(
    table::session& s, const std::vector<std::string>& tables) {
  std::map<std::string, std::vector<std::string>> out;
  for (const std::string& t : tables) {
    table::area& a = data::open(s, t);
    std::vector<std::string>& rows = out[t];
    for (uint32_t r = 1; r <= a.reccount(); ++r) a.data().load(r, rows.emplace_back());
  }
  return out;
}

// B saves a change of the document, or deletes it (`theirs_removes`; the kind's
// remove then runs for B).
inline void expect_stale_copy_refused(const stale_kind& k, bool theirs_removes = false) {
  SCOPED_TRACE(k.name + (theirs_removes ? ", deleted by the other user" : ""));
  auto a = k.session();
  k.add(*a);
  const ledger::shown_row seen = k.show(*a);
  ASSERT_TRUE(seen);
  {
    auto b = k.session();
    if (theirs_removes)
      k.remove(*b, k.show(*b));
    else
      k.modify(*b, k.show(*b), true);
    b->close_all();
  }
  auto b = k.session();
  if (k.header_kept) {
    const ledger::shown_row now = k.show(*b);
    EXPECT_EQ(now.row, seen.row);
    EXPECT_EQ(now.bytes, seen.bytes) << "B's change is to leave the header alone";
  }
  const auto after_b = stored_records(*b, k.tables);
  b->close_all();
  auto refused = [&](const char* what, const std::function<void()>& run) {
    try {
      run();
      ADD_FAILURE() << what << " of a stale copy was not refused";
    } catch (const base::failure& e) {
      EXPECT_EQ(std::string(e.what()), k.message) << what;
    }
  };
  refused("save", [&] { k.modify(*a, seen, false); });
  if (k.remove) refused("delete", [&] { k.remove(*a, seen); });
  a->close_all();
  EXPECT_EQ(stored_records(*a, k.tables), after_b);
}

}  // namespace vemo::testing
