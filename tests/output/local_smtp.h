/*
 * Plays the server side of an SMTP dialogue, so that a test can send real mail and look at what
 * arrived. The constructor listens before it starts the thread, so server() gives a usable address
 * at once. The thread takes one connection after another; session answers its commands and, when
 * DATA ends, copies the mail into mails_ under m_, where mails() reads it from the test's thread.
 * The destructor joins that thread, so a connected client has to hang up first.
 */
#pragma once
// A server SMTP server on 127.0.0.1 (a free port) for the mail tests: offers AUTH
// PLAIN and LOGIN, accepts one user and password, and keeps every mail it was
// given (envelope and data), on a thread of its own until destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vemo::testing {

class local_smtp {
 public:
  // from and rcpt keep the whole command line, "MAIL FROM:" or "RCPT TO:" included, not the bare
  // address.
  struct received {
    std::string auth;  // the decoded AUTH PLAIN text
    std::string from;
    std::vector<std::string> rcpt;
    std::string data;
  };

  local_smtp(std::string user, std::string password)
      : user_(std::move(user)), password_(std::move(password)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(fd_, 4) != 0)
      throw std::runtime_error("server SMTP server cannot listen");
    // The bind left the port at 0, so the kernel chose a free one; getsockname reads it back for
    // server().
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~local_smtp() {
    // Set before the shutdown: when the blocked accept then returns with an error, serve finds the
    // flag and leaves its loop.
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
  std::vector<received> mails() {
    std::lock_guard<std::mutex> l(m_);
    return mails_;
  }

 private:
  // Gathers six bits a character and emits a byte once eight are pending; bits is the pending
  // count minus 8. "TWFu" gives 77, 97 and 110, that is "Man". Padding "=" is not in abc and ends
  // the loop.
  static std::string b64decode(const std::string& in) {
    static const std::string abc =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int val = 0, bits = -8;
    for (char c : in) {
      auto p = abc.find(c);
      if (p == std::string::npos) break;
      val = (val << 6) + static_cast<int>(p);
      bits += 6;
      if (bits >= 0) {
        out.push_back(static_cast<char>((val >> bits) & 0xFF));
        bits -= 8;
      }
    }
    return out;
  }
  // MSG_NOSIGNAL makes a write to a closed connection an error instead of a SIGPIPE that would end
  // the test program.
  static void say(int c, const std::string& s) { ::send(c, s.data(), s.size(), MSG_NOSIGNAL); }
  // One line without its CRLF; false when the peer went away.
  static bool line(int c, std::string& buf, std::string& out) {
    // One recv may bring half a line or several, so what follows the first CRLF stays in buf for
    // the next call.
    for (;;) {
      auto e = buf.find("\r\n");
      if (e != std::string::npos) {
        out = buf.substr(0, e);
        buf.erase(0, e + 2);
        return true;
      }
      char b[4096];
      ssize_t n = ::recv(c, b, sizeof b, 0);
      if (n <= 0) return false;
      buf.append(b, static_cast<size_t>(n));
    }
  }
  void serve() {
    while (!stop_) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      session(c);
      ::close(c);
    }
  }
  void session(int c) {
    std::string buf, l;
    received r;
    say(c, "220 server ESMTP\r\n");
    while (line(c, buf, l)) {
      const std::string cmd = l.substr(0, 4);
      if (cmd == "EHLO") {
        say(c, "250-server\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
      } else if (cmd == "HELO") {
        say(c, "250 server\r\n");
      } else if (l.rfind("AUTH PLAIN", 0) == 0) {
        // "AUTH PLAIN " has 11 characters and the credentials may follow on the same line; if not,
        // the empty 334 asks for them.
        std::string arg = l.size() > 11 ? l.substr(11) : std::string();
        if (arg.empty()) {
          say(c, "334 \r\n");
          if (!line(c, buf, arg)) return;
        }
        r.auth = b64decode(arg);
        say(c, r.auth == std::string("\0", 1) + user_ + std::string("\0", 1) + password_
                   ? "235 ok\r\n"
                   : "535 authentication failed\r\n");
      } else if (l.rfind("AUTH LOGIN", 0) == 0) {
        std::string u, p;
        say(c, "334 VXNlcm5hbWU6\r\n");
        if (!line(c, buf, u)) return;
        say(c, "334 UGFzc3dvcmQ6\r\n");
        if (!line(c, buf, p)) return;
        // Joined with NULs into the shape of the PLAIN text, so that auth reads the same for both
        // methods.
        r.auth = std::string("\0", 1) + b64decode(u) + std::string("\0", 1) + b64decode(p);
        say(c, b64decode(u) == user_ && b64decode(p) == password_
                   ? "235 ok\r\n"
                   : "535 authentication failed\r\n");
      } else if (cmd == "MAIL") {
        r.from = l;
        say(c, "250 ok\r\n");
      } else if (cmd == "RCPT") {
        r.rcpt.push_back(l);
        say(c, "250 ok\r\n");
      } else if (cmd == "DATA") {
        say(c, "354 go on\r\n");
        std::string d;
        while (line(c, buf, d) && d != ".") r.data += d + "\r\n";
        {
          // Stored before the 250 goes out, so a client that has its reply finds the mail in
          // mails().
          std::lock_guard<std::mutex> g(m_);
          mails_.push_back(r);
        }
        say(c, "250 queued\r\n");
      } else if (cmd == "QUIT") {
        say(c, "221 bye\r\n");
        return;
      } else {
        say(c, "250 ok\r\n");
      }
    }
  }

  std::string user_, password_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex m_;
  std::vector<received> mails_;
};

}  // namespace vemo::testing
