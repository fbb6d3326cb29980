/*
 * Checks download(), send() and address_refusal() against a web server started inside the test. A
 * good answer has to land in the file byte for byte, while a failed download leaves no file
 * behind. Addresses refused by rule must cause no traffic at all, with the server's list of seen
 * requests as the proof.
 */
#include "platform/http.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/files.h"
#include "support/local_server.h"
#include "support/temp_folder.h"

namespace vemo::platform {
namespace {

namespace fs = std::filesystem;

using vemo::testing::file_bytes;

TEST(http, downloads_a_file_and_leaves_nothing_on_failure) {
  testing::local_server server;
  server.answer("/softwares/invupdt.txt", "Vol. 2720\r\n");
  fs::path dir = vemo::testing::fresh_folder("vemo_http");
  fs::path file = dir / "invupdt.txt";

  http_result r = download(server.base() + "/softwares/invupdt.txt", file);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(file_bytes(file), "Vol. 2720\r\n");

  // A missing file on the server replaces nothing with an error page.
  r = download(server.base() + "/softwares/missing.txt", dir / "missing.txt");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 404);
  EXPECT_FALSE(fs::exists(dir / "missing.txt"));
  EXPECT_FALSE(fs::exists(dir / "missing.txt.part"));

  // Only web addresses are fetched.
  r = download("file:///etc/hostname", dir / "host");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(fs::exists(dir / "host"));
  r = download("", dir / "host");
  EXPECT_FALSE(r.ok);
  fs::remove_all(dir);
}

TEST(http, a_server_that_is_not_there_is_a_failure) {
  int port;
  {
    testing::local_server gone;
    // The port is taken from a server that is gone when the block ends, so nothing should be
    // listening there. rfind() finds the colon before the port, not the one after the scheme.
    port = std::stoi(gone.base().substr(gone.base().rfind(':') + 1));
  }
  fs::path file = vemo::testing::temp_path("vemo_http_none");
  http_result r =
      download("http://127.0.0.1:" + std::to_string(port) + "/x", file, std::chrono::seconds(5));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(fs::exists(file));
}

// Only HTTPS goes out; plain HTTP only to the loopback address. The refused
// addresses name the local server (*.localhost reaches it), so a request that
// went out would be seen.
TEST(http, plain_http_is_refused_before_anything_is_sent) {
  testing::local_server server;
  server.answer_any(200, "answer");
  const std::string port = server.base().substr(server.base().rfind(':'));
  fs::path file = vemo::testing::temp_path("vemo_http_plain");
  for (const std::string& url : std::vector<std::string>{
           "http://update.localhost" + port + "/f", "http://127.0.0.1.example" + port + "/f",
           "http://localhost.example" + port + "/f", "https://", "https:///f"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(address_refusal(url), not_https);
    for (const char* method : {"GET", "POST"}) {
      http_reply r = send({method, url, {}, "secret body"});
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.error, not_https);
    }
    http_result d = download(url, file);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.error, not_https);
    EXPECT_FALSE(fs::exists(file));
  }
  EXPECT_TRUE(server.seen().empty());
  for (const std::string& url :
       std::vector<std::string>{server.base() + "/f", "http://localhost" + port + "/f",
                                "HTTP://127.0.0.1" + port, "https://provider.example/x"})
    EXPECT_EQ(address_refusal(url), "") << url;
  // One allowed request is counted, which shows that the server does record what reaches it and
  // that the empty list above means something.
  EXPECT_TRUE(send({"GET", server.base() + "/f", {}, {}}).ok);
  EXPECT_EQ(server.seen().size(), 1u);
}

}  // namespace
}  // namespace vemo::platform
