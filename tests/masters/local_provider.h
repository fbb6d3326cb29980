/*
 * Accepts connections on a loopback socket in a worker thread, reads the request head, records it
 * and sends the configured answer. A test passes base() to the client, sets the answer with
 * reply(), and then reads last_target() and requests(). The mutex guards the answer and the
 * target, which both threads touch; the counter and the stop flag are atomic instead.
 */
#pragma once
// A taxpayer search provider for tests on 127.0.0.1 (a free port): answers
// every request with the set status and body, after the set delay, and keeps
// the last request line's target. One request per connection, on a thread of
// its own until destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace vemo::testing {

class local_provider {
 public:
  local_provider() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(fd_, 8) != 0)
      throw std::runtime_error("the local provider cannot listen");
    // The port was left at 0 for the system to choose, so the real one is read back here.
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~local_provider() {
    // Set before the shutdown, so that the worker finds it when accept returns and leaves its
    // loop.
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void reply(int status, std::string body, std::chrono::milliseconds delay = {}) {
    std::lock_guard<std::mutex> l(m_);
    status_ = status;
    body_ = std::move(body);
    delay_ = delay;
  }
  std::string last_target() const {
    std::lock_guard<std::mutex> l(m_);
    return target_;
  }
  int requests() const { return requests_; }

 private:
  void serve() {
    while (!stop_) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string req;
      char buf[2048];
      while (req.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        req.append(buf, static_cast<size_t>(n));
      }
      ++requests_;
      std::string line = req.substr(0, req.find("\r\n"));
      // "GET /a?b HTTP/1.1" is cut after its first space here and before the next one below, which
      // leaves "/a?b".
      line = line.substr(line.find(' ') + 1);
      std::string reply;
      std::chrono::milliseconds delay;
      {
        // The answer is copied under the lock and the lock released before the delay, so reply()
        // never waits for a slow answer.
        std::lock_guard<std::mutex> l(m_);
        target_ = line.substr(0, line.find(' '));
        delay = delay_;
        reply = "HTTP/1.1 " + std::to_string(status_) + (status_ < 400 ? " OK" : " Failed") +
                "\r\nContent-Length: " + std::to_string(body_.size()) +
                "\r\nConnection: close\r\n\r\n" + body_;
      }
      // Waits out the delay, or until the client gives up.
      pollfd p{c, POLLIN, 0};
      if (delay.count() > 0 && ::poll(&p, 1, static_cast<int>(delay.count())) != 0) {
        ::close(c);
        continue;
      }
      for (size_t sent = 0; sent < reply.size();) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error instead of a signal that ends the test program.
        ssize_t n = ::send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::close(c);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex m_;
  int status_ = 200;
  std::string body_;
  std::chrono::milliseconds delay_{0};
  std::string target_;
};

}  // namespace vemo::testing
