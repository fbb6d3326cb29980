/*
 * Runs a small HTTP/1.1 server on its own thread, so that a test can point client code at base()
 * and then check what was sent. The test sets replies by path; the thread takes one connection at
 * a time, parses the request, records it, looks up the reply, sends it and closes the connection.
 * One mutex guards the replies and the recorded requests, which both threads use. A request is
 * recorded before its reply goes out, so a client that has its reply can be followed at once by
 * seen() or last().
 */
#pragma once
// A local stand-in of the GST service provider on 127.0.0.1 (a free port): answers each
// path (without its query) with the status and body set for it, 404 otherwise,
// and keeps every request it saw: method, path, raw query, headers and body.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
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
  std::string method, path, query, body;
  std::vector<std::pair<std::string, std::string>> headers;
  // Names compare without regard to case, and the first match wins. An absent header gives an
  // empty string, the same as a header sent empty.
  std::string header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
      std::string a = k, b = name;
      std::transform(a.begin(), a.end(), a.begin(), ::tolower);
      std::transform(b.begin(), b.end(), b.begin(), ::tolower);
      if (a == b) return v;
    }
    return {};
  }
  // The query's keys in their order, and a key's raw (still encoded) value.
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < query.size()) {
      size_t end = query.find('&', at);
      // For "a=1&b=2" the first pass cuts "a=1" with end at 3 and goes on from 4; the last part
      // has no '&', which ends the loop.
      std::string kv = query.substr(at, end == std::string::npos ? std::string::npos : end - at);
      out.push_back(kv.substr(0, kv.find('=')));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return out;
  }
  // Gives the first value when a key is repeated and an empty string when the key is absent.
  std::string raw(const std::string& key) const {
    size_t at = 0;
    while (at < query.size()) {
      size_t end = query.find('&', at);
      std::string kv = query.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (kv.substr(0, kv.find('=')) == key) return kv.substr(kv.find('=') + 1);
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return {};
  }
};

class local_provider {
 public:
  local_provider() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    // The port stays zero from the braces above, so the system picks a free one; getsockname then
    // reads it back for base().
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(fd_, 64) != 0)
      throw std::runtime_error("the local provider cannot listen");
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~local_provider() {
    // The flag is set before the listening socket is shut down, so that the accept this wakes
    // finds it set and the loop ends; join then waits for a request still being answered.
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void answer(const std::string& path, std::string body, int status = 200) {
    std::lock_guard<std::mutex> l(m_);
    answers_[path] = {status, std::move(body)};
  }
  // Answers `path` with a body made from each request.
  void answer_by(const std::string& path, std::function<std::string(const seen_request&)> make) {
    // The maker later runs on the server thread while this mutex is held, so it must not call
    // answer(), seen() or last() on the same server: that would deadlock.
    std::lock_guard<std::mutex> l(m_);
    makers_[path] = std::move(make);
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

 private:
  void serve() {
    while (!stop_) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string req;
      char buf[4096];
      size_t head_end;
      while ((head_end = req.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        req.append(buf, static_cast<size_t>(n));
      }
      if (head_end == std::string::npos) {
        ::close(c);
        continue;
      }
      seen_request s;
      std::string head = req.substr(0, head_end);
      std::string first = head.substr(0, head.find("\r\n"));
      s.method = first.substr(0, first.find(' '));
      // From "GET /a?x=1 HTTP/1.1" the target is "/a?x=1", the path "/a" and the query "x=1".
      std::string target = first.substr(first.find(' ') + 1);
      target = target.substr(0, target.find(' '));
      s.path = target.substr(0, target.find('?'));
      if (target.find('?') != std::string::npos) s.query = target.substr(target.find('?') + 1);
      size_t at = head.find("\r\n");
      size_t length = 0;
      while (at != std::string::npos && at < head.size()) {
        size_t end = head.find("\r\n", at + 2);
        std::string line =
            head.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
          std::string k = line.substr(0, colon), v = line.substr(colon + 1);
          while (!v.empty() && v.front() == ' ') v.erase(0, 1);
          s.headers.emplace_back(k, v);
          std::string lk = k;
          std::transform(lk.begin(), lk.end(), lk.begin(), ::tolower);
          if (lk == "content-length") length = std::stoul(v);
        }
        at = end;
      }
      // The reads for the head may already have brought part of the body; only the rest, up to
      // Content-Length, is read below.
      s.body = req.substr(head_end + 4);
      while (s.body.size() < length) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        s.body.append(buf, static_cast<size_t>(n));
      }
      std::pair<int, std::string> a{404, "not here"};
      {
        std::lock_guard<std::mutex> l(m_);
        seen_.push_back(s);
        auto it = answers_.find(s.path);
        if (it != answers_.end()) a = it->second;
        auto mk = makers_.find(s.path);
        // A maker wins over a fixed answer for the same path, and its status is always 200.
        if (mk != makers_.end()) a = {200, mk->second(s)};
      }
      std::string reply = "HTTP/1.1 " + std::to_string(a.first) +
                          " X\r\nContent-Length: " + std::to_string(a.second.size()) +
                          "\r\nConnection: close\r\n\r\n" + a.second;
      // send may take only part of the reply, hence the loop; MSG_NOSIGNAL turns a client that has
      // gone into an error here instead of a signal that ends the process.
      for (size_t sent = 0; sent < reply.size();) {
        ssize_t n = ::send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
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
  std::map<std::string, std::pair<int, std::string>> answers_;
  std::map<std::string, std::function<std::string(const seen_request&)>> makers_;
  std::vector<seen_request> seen_;
  std::thread thread_;
};

}  // namespace vemo::testing
