/*
 * Checks put_in_leaf, which inserts an entry straight into a leaf's stored bytes, against the
 * slower route of decoding the page, inserting into the node and encoding it again. Both must give
 * the same bytes when the insert goes in place. When the page would overflow or its entries need
 * another width, put_in_leaf must answer refit and leave the page to the decoded route. The model
 * for this is built from decode, leaf_insert, leaf_fits, entry_bytes and encode, first on chosen
 * cases and then on seeded random ones. The last test spoils single parts of a page and expects
 * page_error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "table/format/cdx_page.h"

namespace vemo::table::cdx_detail {
namespace {

struct entry {
  std::string key;
  uint32_t rec;
};

// Sorts the entries by key and record, so callers may list them in any order. The offset and the
// two neighbours are fixed, distinct values that let a check see whether the sibling links
// survive.
node leaf_of(int key_len, std::vector<entry> es) {
  std::sort(es.begin(), es.end(), [](const entry& a, const entry& b) {
    return compare(a.key, a.rec, b.key, b.rec) < 0;
  });
  node n;
  n.leaf = true;
  n.key_len = key_len;
  n.offset = 4096;
  n.left = 3584;
  n.right = 5120;
  for (const entry& e : es) {
    // Keys lie end to end in one string and are found by position, so each must be exactly key_len
    // bytes long.
    n.keys += e.key;
    n.recs.push_back(e.rec);
  }
  return n;
}

// Fills up to the key length and also cuts a longer string down to it.
std::string padded(std::string s, int len, char pad) {
  s.resize(static_cast<size_t>(len), pad);
  return s;
}

// The largest record number decides how wide a leaf's entries are; entry_bytes is asked with it.
// An empty node gives 0.
uint32_t max_rec(const node& n) {
  uint32_t m = 0;
  for (uint32_t r : n.recs) m = std::max(m, r);
  return m;
}

// The insert into the stored bytes against the decoded page with the entry
// inserted and encoded: the same bytes and entries whenever it goes in place, and
// left to the decoded page exactly when that one splits or widens its fields.
void check_insert(const node& before, char pad, const std::string& key, uint32_t rec,
                  leaf_put expect) {
  SCOPED_TRACE("key '" + key + "' rec " + std::to_string(rec));
  unsigned char page[page_size];
  encode(before, pad, page);
  // An untouched copy, to prove later that a refused insert changed nothing.
  unsigned char stored[page_size];
  std::memcpy(stored, page, page_size);

  node full;
  decode(page, before.offset, before.key_len, pad, full);
  size_t i = 0;
  while (i < full.size() && compare(full.key(i), full.recs[i], key, rec) < 0) ++i;
  // Equal keys are allowed in a leaf, so an entry counts as present only when key and record
  // number both match.
  const bool present = i < full.size() && full.key(i) == key && full.recs[i] == rec;
  // Has to be taken before leaf_insert, which may raise the maximum.
  const uint32_t old_max = max_rec(full);
  if (!present) full.leaf_insert(i, key, rec, pad);
  // The decoded route is needed in two cases: the entries no longer fit in one page, or the new
  // record number changes the entry width, so that every stored entry would have to be rewritten.
  const bool refit = !present && (!leaf_fits(full, 0, full.size(), pad) ||
                                  entry_bytes(full.key_len, max_rec(full)) !=
                                      entry_bytes(full.key_len, old_max));
  const leaf_put want = present ? leaf_put::present : refit ? leaf_put::refit : leaf_put::inserted;
  // Checks the case table against the model before put_in_leaf runs, so a case that has stopped
  // showing its situation fails by itself.
  ASSERT_EQ(want, expect) << "the case does not show what it is meant to";

  // Receives the key that was last before the insert: key_len bytes with no terminator, hence the
  // explicit length when it is compared below.
  char last[max_key_len];
  leaf_put_result got = put_in_leaf(page, before.key_len, pad, key, rec, last);
  ASSERT_EQ(got.what, want);
  if (want != leaf_put::inserted) {
    EXPECT_EQ(0, std::memcmp(page, stored, page_size)) << "a page left alone must not change";
    return;
  }
  EXPECT_EQ(got.index, i);
  // The count reported is the one before the insert, like the last key and last record checked
  // next.
  EXPECT_EQ(got.count, before.size());
  EXPECT_EQ(std::string(last, static_cast<size_t>(before.key_len)),
            std::string(before.key(before.size() - 1)));
  EXPECT_EQ(got.last_rec, before.recs.back());
  unsigned char expected[page_size];
  encode(full, pad, expected);
  // Compares the whole page, header and free space included, and names the first byte that
  // differs.
  for (size_t b = 0; b < page_size; ++b) ASSERT_EQ(page[b], expected[b]) << "byte " << b;
  node back;
  decode(page, before.offset, before.key_len, pad, back);
  EXPECT_EQ(back.keys, full.keys);
  EXPECT_EQ(back.recs, full.recs);
  EXPECT_EQ(back.left, before.left);
  EXPECT_EQ(back.right, before.right);
}

TEST(cdx_page, insert_into_stored_leaf_matches_the_decoded_path) {
  const int kl = 12;
  auto k = [&](const char* s) { return padded(s, kl, ' '); };
  const node small = leaf_of(kl, {{k("BANANA"), 7},
                                  {k("BANDANA"), 3},
                                  {k("BANDIT"), 9},
                                  {k("CHERRY"), 2},
                                  {k("CHERRY"), 5},
                                  {k("CHERRYPIE"), 1}});
  struct cs {
    const char* what;
    std::string key;
    uint32_t rec;
    leaf_put expect;
  };
  const std::vector<cs> cases = {
      {"first key", k("APPLE"), 11, leaf_put::inserted},
      {"first key sharing the old first's prefix", k("BANAN"), 11, leaf_put::inserted},
      {"last key", k("DATE"), 11, leaf_put::inserted},
      {"last key extending the old last", k("CHERRYPIES"), 11, leaf_put::inserted},
      {"duplicate key, lower record", k("CHERRY"), 1, leaf_put::inserted},
      {"duplicate key, between records", k("CHERRY"), 4, leaf_put::inserted},
      {"duplicate key, higher record", k("CHERRY"), 6, leaf_put::inserted},
      {"the entry itself", k("BANDIT"), 9, leaf_put::present},
      {"longer common prefix with the next key", k("BANDAN"), 11, leaf_put::inserted},
      {"prefix of the next key, shorter one before", k("BAND"), 11, leaf_put::inserted},
      {"all blanks", k(""), 11, leaf_put::inserted},
      {"no trailing blanks", "CHERRYPIEXYZ", 11, leaf_put::inserted},
      {"a record number that needs wider fields", k("BANDB"), 0x40000000u, leaf_put::refit},
  };
  for (const cs& c : cases) {
    SCOPED_TRACE(c.what);
    check_insert(small, ' ', c.key, c.rec, c.expect);
  }

  // Numbers and dates pad with zero bytes.
  std::string a(8, '\0'), b(8, '\0');
  a[0] = '\x40';
  b[0] = '\x40';
  b[1] = '\x10';
  const node numbers = leaf_of(8, {{a, 1}, {b, 2}});
  // The bytes 40 10 01 sort after b, so this entry goes in last and shares its first two bytes
  // with the one before.
  std::string mid = b;
  mid[2] = '\x01';
  check_insert(numbers, '\0', mid, 3, leaf_put::inserted);
  check_insert(numbers, '\0', std::string(8, '\0'), 4, leaf_put::inserted);

  // A page filled to the last bytes: the next entry splits it.
  std::vector<entry> many;
  // Adds entries until one no longer fits and takes that one back, which leaves the fullest page
  // this series allows. The numbers keep a fixed count of digits, K100007, K100014 and so on, so
  // key order and record order agree.
  for (uint32_t r = 1;; ++r) {
    many.push_back({padded("K" + std::to_string(100000 + r * 7), kl, ' '), r});
    node n = leaf_of(kl, many);
    if (!leaf_fits(n, 0, n.size(), ' ')) {
      many.pop_back();
      break;
    }
  }
  const node full_page = leaf_of(kl, many);
  check_insert(full_page, ' ', k("K1000000"), 9999, leaf_put::refit);
  check_insert(full_page, ' ', k("A"), 9999, leaf_put::refit);
}

// Random leaves of keys with long shared prefixes and trailing blanks, filled one
// insert at a time through the stored bytes: every step agrees with the decoded path.
TEST(cdx_page, random_inserts_agree_with_the_decoded_path) {
  std::mt19937 g(17);
  for (int round = 0; round < 60; ++round) {
    // Key lengths run from 4 to 63, and the three record ranges below make leaves with entry
    // fields of different widths.
    const int kl = 4 + static_cast<int>(g() % 60);
    const uint32_t rec_top = round % 3 == 0 ? 200u : round % 3 == 1 ? 70000u : 20000000u;
    auto random_key = [&] {
      std::string s;
      const int len = static_cast<int>(g() % static_cast<unsigned>(kl + 1));
      // The first three characters are only A or B, so many keys share a prefix. Lengths run from
      // 0, a key of blanks alone, to kl, a key without padding.
      for (int c = 0; c < len; ++c) s += static_cast<char>('A' + g() % (c < 3 ? 2 : 26));
      return padded(s, kl, ' ');
    };
    node n = leaf_of(kl, {{random_key(), 1 + static_cast<uint32_t>(g() % rec_top)}});
    for (int step = 0; step < 200; ++step) {
      std::string key = random_key();
      uint32_t rec = 1 + static_cast<uint32_t>(g() % rec_top);
      // Every ninth step reuses a stored key, usually with a new record number. If the number
      // matches too, the answer must be present and the leaf stays as it is.
      if (step % 9 == 0) key = std::string(n.key(g() % n.size()));  // duplicates
      unsigned char page[page_size];
      // Each step encodes the page anew from n, so a mistake in one insert can't hide in the next.
      encode(n, ' ', page);
      char last[max_key_len];
      leaf_put_result got = put_in_leaf(page, kl, ' ', key, rec, last);
      node want = n;
      size_t i = 0;
      while (i < want.size() && compare(want.key(i), want.recs[i], key, rec) < 0) ++i;
      if (i < want.size() && want.key(i) == key && want.recs[i] == rec) {
        ASSERT_EQ(got.what, leaf_put::present);
        continue;
      }
      want.leaf_insert(i, key, rec, ' ');
      const bool fits = leaf_fits(want, 0, want.size(), ' ');
      // Here n still holds the entries from before the insert, so the two widths compare old with
      // new.
      const bool wider = entry_bytes(kl, max_rec(want)) != entry_bytes(kl, max_rec(n));
      ASSERT_EQ(got.what == leaf_put::refit, !fits || wider) << "round " << round << " step " << step;
      if (got.what == leaf_put::refit) {
        // A page that overflows ends the round, as there is no split here. One that only needs
        // wider entries goes on from the decoded node.
        if (!fits) break;
        n = want;  // the decoded path takes it
        continue;
      }
      unsigned char expected[page_size];
      encode(want, ' ', expected);
      ASSERT_EQ(0, std::memcmp(page, expected, page_size)) << "round " << round << " step " << step;
      n = want;
    }
  }
}

// Damage shows as it does when the page is decoded.
TEST(cdx_page, insert_into_damaged_leaf_is_refused) {
  const node n = leaf_of(10, {{padded("ALPHA", 10, ' '), 1}, {padded("BETA", 10, ' '), 2}});
  unsigned char page[page_size];
  char last[max_key_len];
  const std::string key = padded("AZ", 10, ' ');
  encode(n, ' ', page);
  page[12] ^= 1;  // free-space count
  EXPECT_THROW(put_in_leaf(page, 10, ' ', key, 3, last), page_error);
  // Encoding again restores the whole page, so each kind of damage is tested alone.
  encode(n, ' ', page);
  page[23] = 9;  // entry width
  EXPECT_THROW(put_in_leaf(page, 10, ' ', key, 3, last), page_error);
  encode(n, ' ', page);
  // Key text is stored from the end of the page backwards without its padding: ALPHA fills the
  // last 5 bytes and BETA the 4 before them. Swapping their first letters leaves two keys out of
  // order.
  std::swap(page[page_size - 5], page[page_size - 9]);  // ALPHA and BETA: BLPHA, AETA
  EXPECT_THROW(put_in_leaf(page, 10, ' ', key, 3, last), page_error);
}

}  // namespace
}  // namespace vemo::table::cdx_detail
