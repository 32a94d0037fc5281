#include "wayland_trace.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace e2e {

namespace {

// One request of the program's: "-> wl_surface@15.attach(wl_buffer@28, 0, 0)" is the object
// "wl_surface@15", the request "attach" and the arguments as written.
struct Request {
  std::string_view object, name;
  std::vector<std::string_view> args;
};

std::optional<Request> RequestOf(std::string_view line) {
  const size_t arrow = line.find("-> ");
  if (arrow == std::string_view::npos) return std::nullopt;  // the compositor's events
  line.remove_prefix(arrow + 3);
  const size_t dot = line.find('.'), open = line.find('('), close = line.rfind(')');
  if (dot == std::string_view::npos || open == std::string_view::npos || close == std::string_view::npos ||
      dot > open || open > close) {
    return std::nullopt;
  }
  Request r{line.substr(0, dot), line.substr(dot + 1, open - dot - 1), {}};
  std::string_view args = line.substr(open + 1, close - open - 1);
  while (!args.empty()) {
    const size_t comma = args.find(", ");
    r.args.push_back(args.substr(0, comma));
    if (comma == std::string_view::npos) break;
    args.remove_prefix(comma + 2);
  }
  return r;
}

// "new id wl_buffer@28" and "wl_buffer@28" both name wl_buffer@28.
std::string_view Named(std::string_view arg) {
  constexpr std::string_view kNew = "new id ";
  if (arg.substr(0, kNew.size()) == kNew) arg.remove_prefix(kNew.size());
  return arg;
}

double Number(std::string_view arg) { return std::strtod(std::string(arg).c_str(), nullptr); }

struct Size {
  double w = 0, h = 0;
};

struct Source {
  double x = -1, y = -1, w = -1, h = -1;
  bool Set() const { return !(x == -1 && y == -1 && w == -1 && h == -1); }
};

// A surface's double-buffered state: what is asked for and what the last commit made current.
struct SurfaceState {
  std::optional<std::optional<std::string>> pending_buffer;  // attached since the last commit
  std::optional<int> pending_scale;
  std::optional<Source> pending_source;
  std::optional<std::string> buffer;
  int scale = 1;
  Source source;
};

}  // namespace

std::string ViewportFault(const std::string& trace) {
  std::map<std::string, Size, std::less<>> buffers;            // by wl_buffer
  std::map<std::string, SurfaceState, std::less<>> surfaces;   // by wl_surface
  std::map<std::string, std::string, std::less<>> viewports;   // wp_viewport to its wl_surface
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const std::optional<Request> r = RequestOf(line);
    if (!r) continue;
    const auto& a = r->args;
    if (r->name == "create_buffer" && a.size() == 6) {  // wl_shm_pool: id, offset, w, h, stride, format
      buffers[std::string(Named(a[0]))] = Size{Number(a[2]), Number(a[3])};
    } else if (r->name == "create_immed" && a.size() == 5) {  // linux-dmabuf: id, w, h, format, flags
      buffers[std::string(Named(a[0]))] = Size{Number(a[1]), Number(a[2])};
    } else if (r->name == "create_surface" && a.size() == 1) {
      surfaces[std::string(Named(a[0]))] = SurfaceState{};
    } else if (r->name == "get_viewport" && a.size() == 2) {
      viewports[std::string(Named(a[0]))] = std::string(a[1]);
    } else if (r->name == "set_source" && a.size() == 4) {
      const auto v = viewports.find(r->object);
      if (v != viewports.end()) {
        surfaces[v->second].pending_source = Source{Number(a[0]), Number(a[1]), Number(a[2]), Number(a[3])};
      }
    } else if (r->name == "destroy" && r->object.substr(0, 12) == "wp_viewport@") {
      const auto v = viewports.find(r->object);
      if (v != viewports.end()) surfaces[v->second].pending_source = Source{};
    } else if (r->object.substr(0, 11) == "wl_surface@") {
      SurfaceState& s = surfaces[std::string(r->object)];
      if (r->name == "attach" && !a.empty()) {
        s.pending_buffer = a[0] == "nil" ? std::nullopt : std::optional<std::string>(a[0]);
      } else if (r->name == "set_buffer_scale" && a.size() == 1) {
        s.pending_scale = static_cast<int>(Number(a[0]));
      } else if (r->name == "commit") {
        if (s.pending_buffer) s.buffer = *s.pending_buffer;
        if (s.pending_scale) s.scale = *s.pending_scale;
        if (s.pending_source) s.source = *s.pending_source;
        s.pending_buffer.reset();
        s.pending_scale.reset();
        s.pending_source.reset();
        if (!s.buffer || !s.source.Set()) continue;
        const auto b = buffers.find(*s.buffer);
        if (b == buffers.end() || s.scale < 1) continue;
        const double w = b->second.w / s.scale, h = b->second.h / s.scale;
        const Source& c = s.source;
        // The trace writes fixed-point numbers to eight places.
        constexpr double kSlack = 1e-6;
        if (c.x < -kSlack || c.y < -kSlack || c.x + c.w > w + kSlack || c.y + c.h > h + kSlack) {
          std::ostringstream fault;
          fault << line << ": source " << c.x << "," << c.y << " " << c.w << "x" << c.h << " outside a buffer of "
                << w << "x" << h;
          return fault.str();
        }
      }
    }
  }
  return "";
}

}  // namespace e2e
