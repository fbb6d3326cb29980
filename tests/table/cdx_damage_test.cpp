// Damaged compound indexes: every case ends in index_damaged naming the file and
// the tag, never a crash or a wrong walk, and a failed change writes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "support/files.h"
#include "table/format/cdx.h"
#include "table/format/faultfs.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

std::string fixture(const std::string& name) {
  return vemo::testing::fixture_bytes("xbase/" + name);
}

// Reads low byte first, the order used for a tag header's root pointer: bytes 00 0E 00 00 give
// 3584. The cast to unsigned char keeps bytes of 0x80 and above from sign-extending into the bits
// above them.
uint32_t le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + size_t(i)]);
  return v;
}
// Reads high byte first, the order of child pointers inside interior pages: 3584 is stored there
// as 00 00 0E 00. Mixing this up with le32 yields an offset far outside the file.
uint32_t be32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + size_t(i)]);
  return v;
}
// Stores the low 16 bits, low byte first, and drops the rest. Indexing is unchecked, so the caller
// picks offsets that exist in the undamaged fixture.
void put16(std::string& b, size_t at, uint32_t v) {
  b[at] = static_cast<char>(v);
  b[at + 1] = static_cast<char>(v >> 8);
}
void put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = static_cast<char>(v >> (8 * i));
}
// Counterpart of be32, for overwriting child pointers: the first byte gets bits 24 to 31, the last
// one bits 0 to 7.
void put32be(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = static_cast<char>(v >> (24 - 8 * i));
}

// actmst.cdx: ACT_CODE (key length 4) has its header at 1536 and a root at 3584
// over two leaves; ACT_DR (FOR tag) has its header at 43008.
constexpr size_t code_header = 1536;
constexpr size_t code_root = 3584;
constexpr size_t dr_header = 43008;
// Follows the root's first entry: 12 bytes of page header, a 4-byte key and a 4-byte record number
// come before the child pointer, so it is read at 3584 + 20 = 3604. In the good file this gives
// 2560, the page number one of the messages below expects.
size_t code_leaf(const std::string& b) { return be32(b, code_root + 12 + 4 + 4); }

// The key kind is handed to each tag by the caller, so the two numeric tags of actmst.cdx are
// listed here by name. Every other name counts as text, in the spoiled copies too.
value::kind kind_of(const std::string& tag) {
  return tag == "ACT_OBAL" || tag == "ACT_GSTDT" ? value::kind::number : value::kind::text;
}

// Opens, walks every tag and checks the whole file.
void use(memfs& fs, const std::string& path) {
  // Errors may come from opening, from a walk or from the final check; callers only see that one
  // of them threw. The false asks for exclusive use.
  auto cdx = cdx_file::open(fs.open(path, open_mode::read_write), false);
  for (cdx_tag* t : cdx->tags()) {
    t->set_key_kind(kind_of(t->name()));
    t->walk();
  }
  cdx->check();
}

// One way to spoil the file. The function edits the whole file image in place and may also shorten
// it.
struct damage {
  const char* name;
  std::function<void(std::string&)> spoil;
  const char* message;  // part of the error's text
};

TEST(cdx_damage, each_case_names_the_file_and_the_tag) {
  const std::string good = fixture("actmst.cdx");
  const damage cases[] = {
      {"empty file", [](std::string& b) { b.clear(); }, "actmst.cdx is damaged (index header: the file is too short"},
      {"short header", [](std::string& b) { b.resize(1000); }, "index header"},
      {"tag header cut off", [](std::string& b) { b.resize(12288); }, "tag ACT_DR: page offset 43008 is outside"},
      {"tree cut off", [](std::string& b) { b.resize(40000); }, "is outside the file"},
      {"directory root outside", [](std::string& b) { put32(b, 0, 0x7FFFFE00); }, "tag directory: page offset"},
      {"directory root unaligned", [](std::string& b) { put32(b, 0, 1025); }, "tag directory: page offset 1025"},
      {"directory key length", [](std::string& b) { put16(b, 12, 11); }, "wrong key length"},
      {"free list outside", [](std::string& b) { put32(b, 4, 0x10000000); }, "free page list"},
      {"key length 0", [](std::string& b) { put16(b, code_header + 12, 0); }, "tag ACT_CODE: key length 0"},
      {"key length 241", [](std::string& b) { put16(b, code_header + 12, 241); }, "tag ACT_CODE: key length 241"},
      {"root unaligned", [](std::string& b) { put32(b, code_header, code_root + 4); }, "tag ACT_CODE: page offset"},
      {"key expression beyond its pool", [](std::string& b) { put16(b, code_header + 510, 600); },
       "tag ACT_CODE: the key expression is missing"},
      {"FOR expression without its end", [](std::string& b) { put16(b, dr_header + 506, 2); },
       "tag ACT_DR: the FOR expression is broken"},
      {"other collation", [](std::string& b) { b.replace(code_header + 494, 7, "GENERAL"); },
       "tag ACT_CODE: its collating sequence"},
      {"order byte", [](std::string& b) { put16(b, code_header + 502, 7); }, "tag ACT_CODE: the order byte"},
      {"key count beyond the page", [](std::string& b) { put16(b, code_root + 2, 0xFFFF); },
       "tag ACT_CODE: key count does not fit the page in page 3584"},
      {"leaf key count beyond its keys", [](std::string& b) { put16(b, code_leaf(b) + 2, 150); }, "tag ACT_CODE: leaf"},
      {"child is the root", [](std::string& b) { put32be(b, code_root + 12 + 8, code_root); },
       "tag ACT_CODE: page 3584 is marked as a root"},
      {"leaf free space", [](std::string& b) { put16(b, code_leaf(b) + 12, 7); }, "free-space count is wrong"},
      {"leaf entry width", [](std::string& b) { b[code_leaf(b) + 23] = 0; }, "invalid entry widths"},
      {"leaf sibling link", [](std::string& b) { put32(b, code_leaf(b) + 8, uint32_t(code_leaf(b))); },
       "tag ACT_CODE: sibling links of page 2560 are broken"},
      {"free page inside the tree", [](std::string& b) { put16(b, code_leaf(b), 0xFF); },
       "tag ACT_CODE: a free page is part of the tree"},
      {"interior page pointing at itself",
       [](std::string& b) {
         // ACT_NAME (key length 60) has three levels: its root's first child is interior.
         size_t root = le32(b, 4096);
         // With 60-byte keys the first child pointer sits 12 + 60 + 4 = 76 bytes into a page. The
         // root offset came from the tag header and is little-endian, while this pointer is
         // big-endian.
         size_t mid = be32(b, root + 12 + 60 + 4);
         // The page becomes its own first child, so a descent without a check would never reach a
         // leaf. The expected text stops after the tag name, which lets any complaint about that
         // tag pass.
         put32be(b, mid + 12 + 60 + 4, uint32_t(mid));
       },
       "tag ACT_NAME:"},
      {"interior keys out of order",
       [](std::string& b) { std::fill_n(b.begin() + long(code_root) + 12, 4, '\x7F'); },
       "tag ACT_CODE: keys of"},
  };
  // Each case starts from a fresh copy in its own memory file system, so damage never adds up from
  // one case to the next.
  for (const damage& c : cases) {
    std::string bytes = good;
    c.spoil(bytes);
    memfs fs;
    fs.put("actmst.cdx", bytes);
    try {
      use(fs, "actmst.cdx");
      // Only records the failure and throws nothing, so the remaining cases still run. An
      // exception of another type is not caught here and fails the whole test.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const index_damaged& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(cdx_damage, every_truncation_is_an_error) {
  const std::string good = fixture("actmst.cdx");
  // Cuts at 0, 256, 512 and so on, always short of the full size, so cuts fall both on and between
  // 512-byte boundaries.
  for (size_t size = 0; size < good.size(); size += 256) {
    memfs fs;
    fs.put("actmst.cdx", good.substr(0, size));
    EXPECT_THROW(use(fs, "actmst.cdx"), index_damaged) << size;
  }
  memfs fs;
  fs.put("actmst.cdx", good);
  // The uncut file must pass the same steps, which shows that the errors above come from the
  // cutting.
  EXPECT_NO_THROW(use(fs, "actmst.cdx"));
}

// Random bytes spoiled anywhere: reading either works or fails with index_damaged,
// and a change that fails leaves the file as it was.
TEST(cdx_damage, spoiled_bytes_never_crash_and_failed_changes_write_nothing) {
  const std::string good = fixture("actmst.cdx");
  // A fixed seed makes the generator give the same sequence on every run, so a round number in a
  // failure message is enough to repeat it.
  std::mt19937 g(99);
  int failed = 0;
  for (int round = 0; round < 200; ++round) {
    std::string bytes = good;
    // One to four bytes are overwritten. Two may hit the same place and a new byte may equal the
    // old one, so a round can leave less damage than n suggests.
    int n = 1 + static_cast<int>(g() % 4);
    for (int i = 0; i < n; ++i) bytes[g() % bytes.size()] = static_cast<char>(g());
    memfs fs;
    fs.put("x.cdx", bytes);
    try {
      use(fs, "x.cdx");
    } catch (const index_damaged&) {
      ++failed;
    }
    // Exclusive use changes decoded pages; shared use changes stored bytes in place.
    for (bool shared : {false, true}) {
      // Both modes start from the same spoiled bytes in a store of their own, so changes made in
      // one mode can't reach the other.
      memfs own;
      own.put("x.cdx", bytes);
      // Passes the file through a wrapper that counts writes, while own still gives direct access
      // to the stored bytes for comparison.
      faultfs counted(own);
      try {
        auto cdx = cdx_file::open(counted.open("x.cdx", open_mode::read_write), shared);
        for (cdx_tag* t : cdx->tags()) {
          t->set_key_kind(kind_of(t->name()));
          // Fills the key length the tag reports, which may itself be spoiled. Numeric tags get
          // the same bytes, since only the length has to fit.
          std::string key(static_cast<size_t>(t->key_len()), 'M');
          for (bool insert : {true, false}) {
            // Taken anew before each change, because an earlier change in this loop may have
            // succeeded and written.
            const uint64_t writes = counted.writes();
            const std::string was = shared ? own.get("x.cdx") : std::string();
            try {
              // Inserts first, then removes the same entry, so the removal has something to find
              // when the insert went through.
              insert ? t->insert(key, 7) : t->remove(key, 7);
            } catch (const index_damaged&) {
              // Shared use marks the file for the change and clears the mark again.
              if (shared) {
                EXPECT_EQ(own.get("x.cdx"), was) << "round " << round << " tag " << t->name();
              } else {
                EXPECT_EQ(counted.writes(), writes) << "round " << round << " tag " << t->name();
              }
            }
          }
        }
      } catch (const index_damaged&) {
      }
    }
  }
  // Keeps the test from passing without showing much: at least 21 of the 200 rounds must have hit
  // damage that reading notices.
  EXPECT_GT(failed, 20);
}

}  // namespace
}  // namespace vemo::table
