#pragma once
// A compositor of the tests' own on a socket in a folder of its own, named by SWAYSOCK while it
// lives: it reads one request and answers with `answer` (header and payload as given) and hangs
// up, or holds the connection and says nothing.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace vcl::x11 {

class FakeCompositor {
 public:
  explicit FakeCompositor(std::string answer, bool silent = false)
      : answer_(std::move(answer)), silent_(silent) {
    char folder[] = "/tmp/compositor-XXXXXX";
    folder_ = mkdtemp(folder);
    path_ = folder_ + "/ipc.sock";
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 4);
    serving_ = std::thread([this] { Serve(); });
    setenv("SWAYSOCK", path_.c_str(), 1);
  }
  ~FakeCompositor() {
    unsetenv("SWAYSOCK");
    shutdown(listener_, SHUT_RDWR);
    if (serving_.joinable()) serving_.join();
    close(listener_);
    std::filesystem::remove_all(folder_);
  }

  // What the caller sent, once it has been answered (the compositor is gone).
  std::string Request() {
    if (serving_.joinable()) serving_.join();
    return request_;
  }

  static std::string Message(uint32_t type, const std::string& payload,
                             const char* magic = "i3-ipc") {
    std::string m(magic, 6);
    const uint32_t head[2] = {uint32_t(payload.size()), type};
    m.append(reinterpret_cast<const char*>(head), sizeof head);
    return m + payload;
  }

 private:
  void Serve() {
    const int peer = accept(listener_, nullptr, nullptr);
    if (peer < 0) return;
    Read(peer, 14);
    if (request_.size() == 14) {
      uint32_t length = 0;
      std::memcpy(&length, request_.data() + 6, sizeof length);
      Read(peer, 14 + std::min<uint32_t>(length, 4096));
    }
    if (!silent_) {
      (void)!send(peer, answer_.data(), answer_.size(), MSG_NOSIGNAL);
    } else {
      char rest;  // held until the caller gives up
      while (read(peer, &rest, 1) > 0) {
      }
    }
    close(peer);
  }

  void Read(int peer, size_t upTo) {
    char c;
    while (request_.size() < upTo && read(peer, &c, 1) == 1) request_ += c;
  }

  std::string answer_;
  std::string request_;
  bool silent_;
  std::string folder_, path_;
  int listener_ = -1;
  std::thread serving_;
};

}  // namespace vcl::x11
