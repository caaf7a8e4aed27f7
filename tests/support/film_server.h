/*
 * Listens on a loopback port picked by the system and handles one connection at a time on its own
 * thread. The constructor has the body loaded and the port known before that thread starts, so
 * server() is valid at once. The thread's waits are all bounded, which lets the destructor stop
 * and join it.
 */
#pragma once
// A film server on 127.0.0.1 for the tests of streamed films: it answers every request with a
// file after a delay, or holds the connection open and never answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class FilmServer {
 public:
  enum class Answer { File, Never };

  FilmServer(Answer answer, std::string file = {}, std::chrono::milliseconds delay = {})
      : answer_(answer), delay_(delay) {
    // Without a file the body stays empty and the answer has a Content-Length of 0.
    if (!file.empty()) {
      std::ifstream in(file, std::ios::binary);
      body_.assign(std::istreambuf_iterator<char>(in), {});
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at 0, which asks the system for a free one; getsockname then reads back
    // which it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~FilmServer() {
    // The join must come before the closing: until then the thread may still accept on listener_
    // or add to held_, which has no lock.
    stop_ = true;
    thread_.join();
    for (int c : held_) ::close(c);
    ::close(listener_);
  }
  // An address on a port where nothing listens.
  static std::string nobodyThere() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  std::string server() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      // Wakes at least every 20 ms to look at stop_, even if no client comes.
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      readRequest(client);
      if (answer_ == Answer::Never) {
        // Kept open until the destructor, so the client sees silence and not a closed connection.
        held_.push_back(client);
        continue;
      }
      // Sleeps in 10 ms steps so that a long delay does not hold up the destructor.
      for (auto end = std::chrono::steady_clock::now() + delay_; !stop_ && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: " +
                               std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n";
      send(client, head.data(), head.size());
      send(client, body_.data(), body_.size());
      ::close(client);
    }
  }
  static void readRequest(int client) {
    std::string request;
    char buffer[1024];
    // Searches all the text so far, since the blank line that ends the headers can be split
    // between two reads. A client silent for 1 s ends the wait, and the answer goes out
    // regardless.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd in{client, POLLIN, 0};
      if (::poll(&in, 1, 1000) <= 0) return;
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<std::size_t>(got));
    }
  }
  void send(int client, const char* data, std::size_t size) {
    while (size > 0 && !stop_) {
      // May send only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung up
      // into an error return; otherwise SIGPIPE could end the test program.
      const ssize_t sent = ::send(client, data, size, MSG_NOSIGNAL);
      if (sent <= 0) return;
      data += sent;
      size -= static_cast<std::size_t>(sent);
    }
  }

  Answer answer_;
  std::chrono::milliseconds delay_;
  std::vector<char> body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> held_;
  std::thread thread_;
};

}  // namespace testing_support
