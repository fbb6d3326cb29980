// Compound indexes written by another xBase implementation, walked tag by tag
// against the dumps it made of them (the [tag NAME] sections of <name>.expected.txt).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "support/files.h"
#include "table/format/cdx.h"
#include "table/format/key.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

// Puts key bytes into the dump's notation. Printable ASCII stays as it is, but the backslash and
// the bar are escaped as well: a|b becomes a\x7Cb.
std::string shown(std::string_view s) {
  std::string r;
  // Looping over unsigned char keeps high bytes positive, so 0xE9 is printed as \xE9 and not as a
  // sign-extended eight-digit number.
  for (unsigned char c : s) {
    if (c >= 0x20 && c <= 0x7E && c != '\\' && c != '|') {
      r += static_cast<char>(c);
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      r += b;
    }
  }
  return r;
}

// What the dump says of one tag: the header line fills the properties, the tag's own section fills
// the entries.
struct dumped_tag {
  std::string name, key, for_expr;
  char type = 'C';
  int len = 0;
  bool descending = false, unique = false;
  // Counts live and deleted records together, so it must equal the walk's full length.
  size_t entries = 0;
  std::vector<uint32_t> deleted_order;                   // deleted records in tag order
  std::vector<std::pair<uint32_t, std::string>> listed;  // the others: recno, key as shown
};

struct dump {
  std::vector<dumped_tag> tags;
  std::set<uint32_t> deleted;
};

// Takes the value after " name=" up to the next blank, or an empty string when the field is
// absent. The leading blank in the search keeps a name from matching the tail of a longer one. For
// the last field on a line the end is npos and substr stops at the line's end.
std::string field(const std::string& line, const std::string& name) {
  size_t p = line.find(" " + name + "=");
  if (p == std::string::npos) return "";
  p += name.size() + 2;
  // Expressions hold no blanks in these fixtures.
  return line.substr(p, line.find(' ', p) - p);
}

dump read_dump(const std::string& name) {
  std::ifstream in(std::string(VEMO_FIXTURES) + "/xbase/" + name + ".expected.txt", std::ios::binary);
  // Does not stop the function: a file that can't be opened is reported and leaves an empty dump.
  EXPECT_TRUE(in) << name;
  dump d;
  std::string line, section;
  // Holds positions and not pointers, since d.tags may move its elements while it grows.
  std::map<std::string, size_t> by_name;
  while (std::getline(in, line)) {
    if (line.rfind("[", 0) == 0) {
      // Keeps the text between the brackets: a line starting "[tag ACT_CODE]" gives "tag
      // ACT_CODE", and substr(4) then leaves the bare name. A name that no header line announced
      // makes at() throw.
      section = line.substr(1, line.find(']') - 1);
      if (section.rfind("tag ", 0) == 0) {
        dumped_tag& t = d.tags[by_name.at(section.substr(4))];
        t.entries = std::stoul(field(line, "entries"));
      }
      continue;
    }
    // Lines before the first bracketed section describe the tags, so by_name is complete before
    // any tag section looks itself up.
    if (section.empty()) {
      // Header: "  NAME key=... for=... type=C len=4 ascending [unique]".
      if (line.rfind("  ", 0) == 0 && line.find(" key=") != std::string::npos) {
        dumped_tag t;
        std::istringstream s(line);
        s >> t.name;
        t.key = field(line, "key");
        t.for_expr = field(line, "for");
        t.type = field(line, "type")[0];
        t.len = std::stoi(field(line, "len"));
        t.descending = line.find(" descending") != std::string::npos;
        t.unique = line.find(" unique") != std::string::npos;
        by_name[t.name] = d.tags.size();
        d.tags.push_back(t);
      }
    } else if (section.rfind("records", 0) == 0) {
      if (line.empty() || line[0] == '#') continue;
      size_t bar = line.find('|');
      // Record lines start with the record number and a flag between bars; a line starting "12|*|"
      // puts 12 among the deleted records.
      if (line.compare(bar, 3, "|*|") == 0) d.deleted.insert(static_cast<uint32_t>(std::stoul(line.substr(0, bar))));
    } else if (section.rfind("tag ", 0) == 0) {
      dumped_tag& t = d.tags[by_name.at(section.substr(4))];
      const std::string mark = "# deleted records in this tag, in tag order:";
      // Must be tested before the general branch, which skips every line starting with '#', this
      // marker included.
      if (line.rfind(mark, 0) == 0) {
        std::istringstream s(line.substr(mark.size()));
        uint32_t r;
        while (s >> r) t.deleted_order.push_back(r);
      } else if (!line.empty() && line[0] != '#') {
        size_t tab = line.find('\t');
        // The key is everything after the tab and may be empty, as for a key of blanks alone.
        t.listed.emplace_back(static_cast<uint32_t>(std::stoul(line.substr(0, tab))), line.substr(tab + 1));
      }
    }
  }
  return d;
}

value::kind kind_of(char type) {
  return type == 'N' ? value::kind::number : type == 'D' ? value::kind::date : value::kind::text;
}

// A key as the dump shows it.
void expect_key(const dumped_tag& t, std::string_view key, const std::string& want, uint32_t recno) {
  if (t.type == 'N') {
    // Compares for exact equality: the number in the dump must parse to the very double that the
    // stored key decodes to.
    EXPECT_EQ(decode_double(key), std::strtod(want.c_str(), nullptr)) << t.name << " record " << recno;
  } else if (t.type == 'D') {
    // A date key is a double holding a Julian day number. Zero stands for the empty date, which
    // the dump shows as an empty string.
    long jdn = static_cast<long>(decode_double(key));
    EXPECT_EQ(jdn == 0 ? "" : date::from_jdn(jdn).ymd(), want) << t.name << " record " << recno;
  } else {
    std::string k(key);
    // Trailing blanks are padding and are absent from the dump. For an all-blank key
    // find_last_not_of returns npos, npos + 1 wraps to 0 and the whole string is erased.
    k.erase(k.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown(k), want) << t.name << " record " << recno;
  }
}

// Checks a tag's walk against the dump: the live records with their keys in
// order, and the deleted ones in their own order.
void expect_walk(const dumped_tag& t, const std::vector<cdx_entry>& walk, const std::set<uint32_t>& deleted) {
  // A failed ASSERT leaves only this function; the caller goes on with its next tag.
  ASSERT_EQ(walk.size(), t.entries) << t.name;
  std::vector<uint32_t> dead;
  size_t i = 0;
  for (const cdx_entry& e : walk) {
    // Deleted records are set aside without comparing their keys, as the dump lists only their
    // numbers. Their relative order is kept for the check at the end.
    if (deleted.count(e.recno)) {
      dead.push_back(e.recno);
      continue;
    }
    // Guards the indexing below when the walk has more live records than the dump lists.
    ASSERT_LT(i, t.listed.size()) << t.name;
    // Stops at the first wrong record, since one missing or extra entry would shift all that
    // follow.
    ASSERT_EQ(e.recno, t.listed[i].first) << t.name << " entry " << i;
    expect_key(t, e.key, t.listed[i].second, e.recno);
    ++i;
  }
  EXPECT_EQ(i, t.listed.size()) << t.name;
  EXPECT_EQ(dead, t.deleted_order) << t.name;
}

std::string fixture(const std::string& name) {
  return vemo::testing::fixture_bytes("xbase/" + name);
}

// The parameter is a fixture's base name; the tests add .cdx and .expected.txt to it.
class cdx_fixture : public ::testing::TestWithParam<const char*> {};

TEST_P(cdx_fixture, tags_and_walks_match_the_dump) {
  const std::string name = GetParam();
  dump d = read_dump(name);
  ASSERT_FALSE(d.tags.empty());
  auto cdx = cdx_file::open(disk().open(std::string(VEMO_FIXTURES) + "/xbase/" + name + ".cdx", open_mode::read_only),
                            false);
  std::vector<cdx_tag*> tags = cdx->tags();
  ASSERT_EQ(tags.size(), d.tags.size());
  for (size_t i = 0; i < tags.size(); ++i) {
    const dumped_tag& want = d.tags[i];
    cdx_tag& t = *tags[i];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(t.name(), want.name);  // creation order
    EXPECT_EQ(t.key_expr(), want.key);
    EXPECT_EQ(t.for_expr(), want.for_expr);
    EXPECT_EQ(t.has_for(), !want.for_expr.empty());
    EXPECT_EQ(t.key_len(), want.len);
    EXPECT_EQ(t.descending(), want.descending);
    EXPECT_EQ(t.unique(), want.unique);
    EXPECT_FALSE(t.candidate());
    // Lookup by name must return the same object as the list, so a key kind set through one is
    // seen through the other.
    EXPECT_EQ(cdx->find(want.name), &t);
    t.set_key_kind(kind_of(want.type));
    expect_walk(want, t.walk(), d.deleted);
  }
  cdx->check();
}

TEST_P(cdx_fixture, seeks_find_every_dumped_key) {
  const std::string name = GetParam();
  dump d = read_dump(name);
  memfs fs;
  fs.put("x.cdx", fixture(name + ".cdx"));
  auto cdx = cdx_file::open(fs.open("x.cdx", open_mode::read_only), false);
  for (const dumped_tag& want : d.tags) {
    cdx_tag& t = *cdx->find(want.name);
    t.set_key_kind(kind_of(want.type));
    std::vector<cdx_entry> all = t.walk();
    cdx_cursor c(t);
    // Every 7th entry: seek its key and record number, and the key alone (the
    // first record of that key in stored order).
    for (size_t i = 0; i < all.size(); i += 7) {
      ASSERT_TRUE(c.seek(all[i].key, all[i].recno)) << want.name;
      EXPECT_EQ(c.recno(), all[i].recno);
      // Without a record number the seek must land on the first of several equal keys. The entry
      // before it, if there is one, must therefore have a strictly smaller key; a seek into the
      // middle of a run of duplicates fails there.
      ASSERT_TRUE(c.seek(all[i].key));
      EXPECT_EQ(c.key(), all[i].key);
      if (c.prev()) {
        EXPECT_LT(c.key(), all[i].key);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(xbase, cdx_fixture, ::testing::Values("actmst", "actmst2", "actmst3", "vou_trn3"));

// The same entries built by our bulk load into a new file walk the same way.
TEST(cdx_fixture_rebuild, bulk_built_tags_walk_like_the_originals) {
  dump d = read_dump("vou_trn3");
  memfs fs;
  fs.put("in.cdx", fixture("vou_trn3.cdx"));
  auto in = cdx_file::open(fs.open("in.cdx", open_mode::read_only), false);
  auto out = cdx_file::create(fs.create("out.cdx"), false);
  for (const dumped_tag& want : d.tags) {
    cdx_tag& t = *in->find(want.name);
    t.set_key_kind(kind_of(want.type));
    key_batch b(t.key_len());
    // Copies every entry, those of deleted records included, so the rebuilt tag can be held
    // against the same dump in full.
    for (const cdx_entry& e : t.walk()) b.add(e.key, e.recno);
    b.sort();
    cdx_tag_def def{want.name, want.key, want.for_expr, kind_of(want.type), want.len, want.unique, false, want.descending};
    out->add_tag(def, b);
  }
  // Lets go of the writer before the file is opened again, so the checks below read what reached
  // the store and not its decoded pages.
  out.reset();
  auto back = cdx_file::open(fs.open("out.cdx", open_mode::read_only), false);
  for (const dumped_tag& want : d.tags) {
    cdx_tag& t = *back->find(want.name);
    EXPECT_EQ(t.key_expr(), want.key);
    t.set_key_kind(kind_of(want.type));
    expect_walk(want, t.walk(), d.deleted);
  }
  back->check();
  // Fuller pages than a tree grown by appends.
  EXPECT_LT(fs.get("out.cdx").size(), fs.get("in.cdx").size());
}

}  // namespace
}  // namespace vemo::table
