// Serial ports as the system's serial control offers them: a port number, a settings string, the
// DTR and RTS lines, a receive threshold, input, output, a receive event and the open state.
//
// Port numbers name devices of the host: port n is the device given for it
// (set_serial_port_devices) or, when none is given, the n-th serial device of the machine in name
// order.
//
// Received bytes are handed to the program in pieces of the receive threshold: each piece goes into
// the input buffer and raises OnComm with the receive event, so with a threshold of 1 every byte is
// an event of its own, however many bytes the line delivered at once. A threshold of 0 raises no
// receive events; the bytes then only gather in the input buffer. Everything happens on the UI
// thread while the program yields (do_events), like any other window event.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The CommEvent of a receive notification.
constexpr int kCommEventReceive = 2;

class SerialPort {
 public:
  explicit SerialPort(std::string name = {});
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  const std::string& name() const { return name_; }

  // CommPort: the port number (1 for the first port). Taken at the next opening.
  int comm_port() const { return comm_port_; }
  void set_comm_port(int port) { comm_port_ = port; }

  // Settings: "speed,parity,data bits,stop bits", as "57600,N,8,1"; parity N, E, O, M or S, data
  // bits 5 to 8, stop bits 1, 1.5 or 2. A malformed string is refused (false) and the settings stay
  // as they were. Taken at the next opening.
  const std::string& settings() const { return settings_; }
  bool set_settings(std::string_view settings);

  // DTREnable and RTSEnable: the two lines are raised while the port is open. A device without
  // modem lines (a pseudo-terminal) opens all the same.
  bool dtr_enable() const { return dtr_enable_; }
  void set_dtr_enable(bool on);
  bool rts_enable() const { return rts_enable_; }
  void set_rts_enable(bool on);

  // RThreshold: the bytes of one receive event; 0 for none.
  int rthreshold() const { return rthreshold_; }
  void set_rthreshold(int bytes);

  // PortOpen. open() closes the port when it is open, then opens the device of the port number with
  // the settings; false, with the port closed, when there is no device for the number or the device
  // cannot be opened or set up. close() empties both buffers.
  bool port_open() const;
  bool open();
  void close();

  // Input: everything in the input buffer, which it empties. InBufferCount: how much it holds.
  std::string input();
  int in_buffer_count() const { return static_cast<int>(input_.size()); }

  // Output: the bytes go to the line as they stand; false when the port is closed or refuses them.
  bool output(std::string_view bytes);

  // CommEvent: what the last OnComm reports (kCommEventReceive).
  int comm_event() const { return comm_event_; }
  // The OnComm event.
  std::function<void()> on_comm;

  // Synthetic input (tests): bytes handed to the port as if they had come down the line, open or
  // not, with the events they raise.
  void receive(std::string_view bytes);

  // The host device the port number names ("" when none).
  std::string device() const;

 private:
  struct Line;
  // Bytes that arrived: queued, then handed out in receive events.
  void arrived(std::string_view bytes, bool from_toolkit);
  void deliver(bool from_toolkit);

  std::string name_;
  int comm_port_ = 1;
  std::string settings_ = "9600,N,8,1";
  bool dtr_enable_ = false;
  bool rts_enable_ = false;
  int rthreshold_ = 0;
  int comm_event_ = 0;
  std::string pending_;  // arrived, not yet handed out
  std::string input_;    // handed out, not yet read
  bool delivering_ = false;
  Line* line_ = nullptr;
};

// The devices of port numbers 1, 2, ...: devices[n - 1] for port n; an empty name, or a port past
// the list, takes the machine's own n-th serial device.
void set_serial_port_devices(std::vector<std::string> devices);
// The device of port number `port` ("" when there is none).
std::string serial_port_device(int port);
// The machine's serial devices, in name order (a number in a name counts by its value).
std::vector<std::string> machine_serial_devices();
// Closes every open port and forgets the devices given for port numbers (reset_registries).
void close_serial_ports();

}  // namespace platform
