/*
 * Runs the update routine from download to installer start against a local server, with a signing
 * key pair made afresh for each test. make_zip() builds a package, sign() signs it and publish()
 * puts both on the server; run_update() then opens the screen by name with its key already queued.
 * The fixture replaces the host's start, open_url and quit with functions that only record, so no
 * installer runs and the test program stays up. The settings reach the routine through
 * register_output(), which has to be called again after a change to `set`. The last tests call
 * unpack() directly with entry names it must refuse and with damaged data.
 */
#include "output/forms/update.h"
#include "output/forms/register.h"

#include <sodium.h>
#include <zip.h>

#include <QLabel>
#include <filesystem>
#include <fstream>

#include "data_free_stamp.h"
#include "harness.h"
#include "support/files.h"
#include "support/services.h"
#include "support/local_server.h"

namespace vemo::output {
namespace {

namespace fs = std::filesystem;

using vemo::testing::file_bytes;

// A zip of (name, content) entries, as bytes.
std::string make_zip(const fs::path& scratch,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
  int err = 0;
  // Truncating starts from an empty archive, whatever a file of that name held before.
  zip_t* z = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  for (const auto& [name, body] : entries) {
    // The 0 leaves the buffer with the caller: libzip neither copies nor frees it, so `entries`
    // must stay alive until zip_close() has read it.
    zip_source_t* src = zip_source_buffer(z, body.data(), body.size(), 0);
    zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
  }
  // The archive is written only here, so the bytes cannot be read any earlier.
  zip_close(z);
  std::string bytes = file_bytes(scratch);
  fs::remove(scratch);
  return bytes;
}

class update_test : public testing::output_test, public vemo::testing::with_services {
 protected:
  update_test() : with_services(ses) {
    // Only a negative result is a failure; 1 means the library was already set up by an earlier
    // test.
    if (sodium_init() < 0) throw std::runtime_error("sodium");
    crypto_sign_keypair(pk, sk);
    // Two hex digits for each byte and one place for the closing zero: 32 bytes need 65
    // characters.
    char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
    sodium_bin2hex(hex, sizeof hex, pk, sizeof pk);
    set.endpoint = server.base();
    set.public_key = hex;
    // The third argument is the folder the program is to run in; it is kept so that a test can
    // check it.
    sv.host.start = [this](const std::string& program, const std::vector<std::string>& args,
                           const std::string& in) {
      started.push_back(program);
      started_in = in;
      started_args.clear();
      for (const auto& a : args) started_args.push_back(QString::fromStdString(a));
      return true;
    };
    sv.host.open_url = [this](const std::string& url) { opened_url = url; };
    sv.host.quit = [this] { ++quits; };
    // Called after the endpoint and the key are filled in, because it copies them into the
    // settings.
    register_output();
    // Starts as a single computer installation, which is asked one question; a test that needs the
    // second one makes the stamp again.
    testing::make_stamp(dir, false);
  }
  // The output names registered with `set` as the installation's [update] settings.
  void register_output() {
    sv.ini.set("update/endpoint", {set.endpoint});
    sv.ini.set("update/public_key", {set.public_key});
    register_names(prog, sv);
  }
  std::string sign(const std::string& data) {
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(data.data()),
                         data.size(), sk);
    // The signature is raw bytes that may include zeros, so the string is built with an explicit
    // length.
    return std::string(reinterpret_cast<char*>(sig), sizeof sig);
  }
  void publish(const std::string& package, const std::string& signature) {
    server.answer("/softwares/invoice.zip", package);
    server.answer("/softwares/invoice.zip.sig", signature);
  }
  // Runs the update routine: START DOWNLOAD has the focus and takes Enter.
  void run_update() {
    // Queued before the screen opens, since open() returns only when the routine is over.
    prog.keyboard(QKeyCombination(Qt::Key_Return));
    prog.forms().open("invupdt");
  }

  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  vemo::testing::local_server server;
  update_settings set;
  std::vector<std::string> started;
  QStringList started_args;
  std::string started_in;
  std::string opened_url;
  int quits = 0;
};

TEST_F(update_test, a_signed_package_is_unpacked_and_its_installer_started) {
  // The second entry lies in a subfolder, which unpacking has to create.
  std::string pkg =
      make_zip(dir / "scratch.zip", {{"setup", "#!/bin/sh\n"}, {"lib/new.txt", "new"}});
  publish(pkg, sign(pkg));
  msg.answer(runtime::choice::yes);
  run_update();
  EXPECT_TRUE(ctx.upkeep.dnload);
  std::vector<runtime::shown> boxes;
  for (const auto& l : msg.log())
    if (l.what == runtime::shown::kind::box) boxes.push_back(l);
  ASSERT_EQ(boxes.size(), 1u);  // a single-computer installation asks once
  EXPECT_EQ(boxes[0].text, "Are You Sure to Install Update File ");
  // With No preselected, Enter alone does not start an installation.
  EXPECT_EQ(boxes[0].preselected, runtime::choice::no);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(fs::path(started[0]), dir / "update" / "setup");
  EXPECT_EQ(started_args, QStringList{QString::fromStdString(dir.string())});
  EXPECT_EQ(fs::path(started_in), dir / "update");  // the installer runs in its folder
  EXPECT_EQ(file_bytes(dir / "update" / "lib" / "new.txt"), "new");
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(ses.used("stamp"));  // all tables closed before the installer
}

TEST_F(update_test, a_package_that_fails_its_check_is_deleted_and_nothing_runs) {
  std::string pkg = make_zip(dir / "scratch.zip", {{"setup", "#!/bin/sh\n"}});
  std::string other = make_zip(dir / "scratch.zip", {{"setup", "#!/bin/sh\nrm -rf /\n"}});
  struct bad {
    const char* name;
    std::string signature;
    std::string key;
  };
  // Each case breaks one thing: the signature belongs to different contents, is cut to 32 of its
  // 64 bytes, or the key is empty or has the right length of 64 characters without being hex.
  const bad cases[] = {
      {"signature of another file", sign(other), set.public_key},
      {"short signature", sign(pkg).substr(0, 32), set.public_key},
      {"no key set", sign(pkg), ""},
      {"key not hex", sign(pkg), std::string(64, 'z')},
  };
  for (const auto& c : cases) {
    publish(pkg, c.signature);
    set.public_key = c.key;
    // The changed key counts only once it is registered again.
    register_output();
    msg.clear();
    // Yes is given in advance, so it is the check and not the answer that stops the installation.
    msg.answer(runtime::choice::yes);
    run_update();
    EXPECT_EQ(msg.alerts(),
              std::vector<std::string>{
                  "The Update File is not from the Maker of the Software|Update Not Installed"})
        << c.name;
    EXPECT_FALSE(fs::exists(dir / package_name)) << c.name;
    EXPECT_FALSE(fs::exists(dir / signature_name)) << c.name;
    EXPECT_FALSE(fs::exists(dir / "update")) << c.name;
  }
  // Looked at after the loop, so it covers all four cases together.
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(quits, 0);
}

TEST_F(update_test, answering_no_or_a_failed_download_installs_nothing) {
  std::string pkg = make_zip(dir / "scratch.zip", {{"setup", "x"}});
  publish(pkg, sign(pkg));
  msg.answer(runtime::choice::no);
  run_update();
  EXPECT_TRUE(fs::exists(dir / package_name));  // left for later

  // Several computers: the second question, No again.
  testing::make_stamp(dir, true);
  msg.clear();
  msg.answer(runtime::choice::yes);
  msg.answer(runtime::choice::no);
  run_update();
  std::vector<std::string> boxes;
  for (const auto& l : msg.log())
    if (l.what == runtime::shown::kind::box) boxes.push_back(l.text);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1],
            "You are Using Multi Computer Option So Quit All Software Running on Different "
            "Computer Then Click yes");

  // Nothing on the server: the screen stays with its status until OK (Esc).
  server.answer("/softwares/invoice.zip.sig", "");
  // The server has no answer under this path, so the package cannot be fetched.
  set.endpoint = server.base() + "/gone";
  register_output();
  msg.clear();
  // Both keys wait from the start: Enter begins the download, and Esc closes the screen that stays
  // open after the failure.
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  prog.keyboard(QKeyCombination(Qt::Key_Escape));
  prog.forms().open("invupdt");
  EXPECT_FALSE(ctx.upkeep.dnload);
  // The first No left a package in this folder, so the failed download must not leave that older
  // file to be taken for a new one.
  EXPECT_FALSE(fs::exists(dir / package_name));
  EXPECT_TRUE(started.empty());
}

TEST_F(update_test, the_browser_download_never_installs) {
  invupdt_screen screen(prog, dir, set, sv.host, nullptr);
  // Set beforehand so that the check below shows the flag being cleared, not merely never set.
  ctx.upkeep.dnload = true;
  screen.browser_download();
  EXPECT_FALSE(ctx.upkeep.dnload);
  EXPECT_EQ(opened_url, server.base() + "/softwares/invoice.zip");
  // The screen itself is never shown, so isVisible() would be false in any case; isHidden() tells
  // whether the label was hidden on its own account.
  EXPECT_FALSE(screen.status()->isHidden());
}

TEST_F(update_test, unpack_refuses_entries_outside_its_folder) {
  // The second name enters `a`, then climbs two levels, and so ends beside the target folder like
  // the first. The third is an absolute path.
  for (const char* name : {"../evil", "a/../../evil", "/etc/evil"}) {
    std::string z = make_zip(dir / "scratch.zip", {{"fine.txt", "ok"}, {name, "bad"}});
    vemo::testing::write_file(dir / "p.zip", z);
    EXPECT_THROW(unpack(dir / "p.zip", dir / "into"), std::runtime_error) << name;
    // The harmless entry comes first in the archive and still must not be there: one refused name
    // turns down the whole package.
    EXPECT_FALSE(fs::exists(dir / "into" / "fine.txt")) << name;
    EXPECT_FALSE(fs::exists(dir / "evil")) << name;
  }
  vemo::testing::write_file(dir / "p.zip", "not a zip");
  EXPECT_THROW(unpack(dir / "p.zip", dir / "into"), std::runtime_error);
}

TEST_F(update_test, unpack_stops_at_damaged_data_and_keeps_nothing) {
  const std::string body(20000, 'x');
  std::string z = make_zip(dir / "scratch.zip", {{"a/first.txt", "fine"}, {"b/second.txt", body}});
  // The second entry's compressed data lies between its local header and the
  // central directory; flip bytes in its middle.
  size_t from = z.find("b/second.txt") + 12, to = z.find("PK\x01\x02");
  ASSERT_LT(from + 8, to);
  // Flips four bytes around the midpoint. With data from 100 to 140 these are 118 to 121, clear of
  // the headers on both sides.
  for (size_t k = (from + to) / 2 - 2; k < (from + to) / 2 + 2; ++k)
    z[k] = static_cast<char>(z[k] ^ 0x5a);
  vemo::testing::write_file(dir / "p.zip", z);
  // Caught by hand rather than with EXPECT_THROW because the message has to name the damaged
  // entry.
  try {
    unpack(dir / "p.zip", dir / "into");
    FAIL() << "damaged data was unpacked";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("second.txt"), std::string::npos) << e.what();
  }
  // The first entry was sound, yet it goes too, along with the folder.
  EXPECT_FALSE(fs::exists(dir / "into")) << "what was written stays behind";
}

}  // namespace
}  // namespace vemo::output
