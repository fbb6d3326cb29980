#pragma once
// A stand-in web server for tests (update server, service providers, SMS and
// WhatsApp gateways) on 127.0.0.1 at a free port. It answers each path (without
// its query) with the status and body set for it, every other path with the
// answer set for all (404 until one is set), and keeps every request it saw:
// method, target, path, raw query, headers and body. One request per
// connection, on a thread of its own until destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vemo::testing {

struct seen_request {
  std::string method;
  std::string target;  // as the request line gave it: path and query
  std::string path, query, body;
  std::vector<std::pair<std::string, std::string>> headers;

  std::string header(const std::string& name) const {
    for (const auto& [k, v] : headers)
      if (lower(k) == lower(name)) return v;
    return {};
  }
  // The query's keys in their order, and a key's raw (still encoded) value.
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for_each_pair([&](const std::string& k, const std::string&) {
      out.push_back(k);
      return false;
    });
    return out;
  }
  std::string raw(const std::string& key) const {
    std::string out;
    for_each_pair([&](const std::string& k, const std::string& v) {
      if (k != key) return false;
      out = v;
      return true;
    });
    return out;
  }

  static std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  }

 private:
  // Calls `f(key, value)` for each pair of the query until it returns true.
  template <class F>
  void for_each_pair(F f) const {
    size_t at = 0;
    while (at < query.size()) {
      const size_t end = query.find('&', at);
      const std::string kv =
          query.substr(at, end == std::string::npos ? std::string::npos : end - at);
      const size_t eq = kv.find('=');
      if (f(kv.substr(0, eq), eq == std::string::npos ? std::string() : kv.substr(eq + 1))) return;
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
};

class local_server {
 public:
  local_server() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(fd_, 64) != 0)
      throw std::runtime_error("the local test server cannot listen");
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~local_server() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  local_server(const local_server&) = delete;
  local_server& operator=(const local_server&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Answers `path` with `body` and `status`, after `delay` (or not at all when
  // the client gives up first).
  void answer(const std::string& path, std::string body, int status = 200,
              std::chrono::milliseconds delay = {}) {
    std::lock_guard<std::mutex> l(m_);
    answers_[path] = {status, std::move(body), delay};
  }
  // Answers `path` with a body made from each request.
  void answer_by(const std::string& path, std::function<std::string(const seen_request&)> make) {
    std::lock_guard<std::mutex> l(m_);
    makers_[path] = std::move(make);
  }
  // Answers every path that has no answer of its own.
  void answer_any(int status, std::string body, std::chrono::milliseconds delay = {}) {
    std::lock_guard<std::mutex> l(m_);
    others_ = {status, std::move(body), delay};
  }

  std::vector<seen_request> seen() const {
    std::lock_guard<std::mutex> l(m_);
    return seen_;
  }
  seen_request last() const {
    std::lock_guard<std::mutex> l(m_);
    if (seen_.empty()) throw std::runtime_error("the server saw no request");
    return seen_.back();
  }
  int requests() const {
    std::lock_guard<std::mutex> l(m_);
    return static_cast<int>(seen_.size());
  }

 private:
  struct reply {
    int status = 404;
    std::string body = "not here";
    std::chrono::milliseconds delay{0};
  };

  static const char* reason(int status) {
    if (status == 404) return "Not Found";
    return status < 400 ? "OK" : "Failed";
  }

  // The request on `c`, or nothing when the client sent no whole head.
  static bool read_request(int c, seen_request& s) {
    std::string req;
    char buf[4096];
    size_t head_end;
    while ((head_end = req.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return false;
      req.append(buf, static_cast<size_t>(n));
    }
    const std::string head = req.substr(0, head_end);
    const std::string first = head.substr(0, head.find("\r\n"));
    s.method = first.substr(0, first.find(' '));
    s.target = first.substr(first.find(' ') + 1);
    s.target = s.target.substr(0, s.target.find(' '));
    s.path = s.target.substr(0, s.target.find('?'));
    if (s.target.find('?') != std::string::npos) s.query = s.target.substr(s.target.find('?') + 1);
    size_t length = 0;
    for (size_t at = head.find("\r\n"); at != std::string::npos && at < head.size();) {
      const size_t end = head.find("\r\n", at + 2);
      const std::string line =
          head.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
      if (const size_t colon = line.find(':'); colon != std::string::npos) {
        std::string k = line.substr(0, colon), v = line.substr(colon + 1);
        while (!v.empty() && v.front() == ' ') v.erase(0, 1);
        if (seen_request::lower(k) == "content-length") length = std::stoul(v);
        s.headers.emplace_back(std::move(k), std::move(v));
      }
      at = end;
    }
    s.body = req.substr(head_end + 4);
    while (s.body.size() < length) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      s.body.append(buf, static_cast<size_t>(n));
    }
    return true;
  }

  void serve() {
    while (!stop_) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      seen_request s;
      if (!read_request(c, s)) {
        ::close(c);
        continue;
      }
      reply r;
      {
        std::lock_guard<std::mutex> l(m_);
        seen_.push_back(s);
        if (auto mk = makers_.find(s.path); mk != makers_.end())
          r = {200, mk->second(s), {}};
        else if (auto it = answers_.find(s.path); it != answers_.end())
          r = it->second;
        else
          r = others_;
      }
      // Waits out the delay, or until the client gives up.
      pollfd p{c, POLLIN, 0};
      if (r.delay.count() > 0 && ::poll(&p, 1, static_cast<int>(r.delay.count())) != 0) {
        ::close(c);
        continue;
      }
      const std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + reason(r.status) +
                              "\r\nContent-Length: " + std::to_string(r.body.size()) +
                              "\r\nConnection: close\r\n\r\n" + r.body;
      for (size_t sent = 0; sent < out.size();) {
        const ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::close(c);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex m_;
  std::map<std::string, reply> answers_;
  std::map<std::string, std::function<std::string(const seen_request&)>> makers_;
  reply others_;
  std::vector<seen_request> seen_;
  std::thread thread_;
};

}  // namespace vemo::testing
