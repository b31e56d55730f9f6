#include "tools/wlset/set_json.h"

#include <stdexcept>

#include "library/byte_io.h"

namespace wl {
namespace {

using nlohmann::json;

using ordered = nlohmann::ordered_json;

ordered nodetojson(const TreeNode& node, std::size_t depth) {
  if (depth > kMaxJsonDepth) throw std::runtime_error("the tree is nested too deeply to print");
  ordered children = ordered::array();
  for (std::size_t i = 0; i < node.childcount(); ++i) {
    children.push_back(nodetojson(*node.child(i), depth + 1));
  }
  return ordered{{"folder", node.data.folder},
                 {"description", node.data.description},
                 {"abb", node.data.abb},
                 {"aditional1", node.data.aditional1},
                 {"aditional2", node.data.aditional2},
                 {"aditional3", node.data.aditional3},
                 {"text", node.data.text},
                 {"expanded", node.expanded},
                 {"visible", node.visible},
                 {"selected", node.selected},
                 {"check_type", static_cast<int>(node.check_type)},
                 {"check_state", node.check_state},
                 {"height", node.height},
                 {"children", std::move(children)}};
}

template <typename T>
T field(const json& object, const char* name, T fallback) {
  auto it = object.find(name);
  return it == object.end() ? fallback : it->get<T>();
}

void nodefromjson(const json& object, ItemTree& tree, TreeNode& node, std::size_t depth) {
  if (depth > kMaxJsonDepth) throw std::runtime_error("the tree is nested too deeply");
  if (!object.is_object()) throw std::runtime_error("a node must be a JSON object");
  mynode& data = node.data;
  data.folder = field<std::string>(object, "folder", "");
  data.description = field<std::string>(object, "description", "");
  data.abb = field<std::string>(object, "abb", "");
  data.aditional1 = field<std::string>(object, "aditional1", "");
  data.aditional2 = field<std::string>(object, "aditional2", "");
  data.aditional3 = field<std::string>(object, "aditional3", std::string(kFreshFlags));
  data.text = field<std::string>(object, "text", "");
  const bool group = wl::isgroup(data);
  node.expanded = field<bool>(object, "expanded", false);
  node.visible = field<bool>(object, "visible", group);
  node.selected = field<bool>(object, "selected", false);
  const bool checkbox = group && node.istoplevel();
  node.check_type = static_cast<CheckType>(field<int>(
      object, "check_type", static_cast<int>(checkbox ? CheckType::CheckBox : CheckType::None)));
  node.check_state = field<std::uint8_t>(object, "check_state", checkstate::kUnchecked);
  node.height = field<std::uint16_t>(object, "height", kDefaultRowHeight);
  const json children = field<json>(object, "children", json::array());
  if (!children.is_array()) throw std::runtime_error("\"children\" must be a list");
  for (const json& child : children) nodefromjson(child, tree, *tree.appendchild(node), depth + 1);
}

}  // namespace

nlohmann::ordered_json treetojson(const ItemTree& tree, int version) {
  ordered nodes = ordered::array();
  for (std::size_t i = 0; i < tree.toplevelcount(); ++i) {
    nodes.push_back(nodetojson(*tree.root().child(i), 1));
  }
  return ordered{{"version", version}, {"nodes", std::move(nodes)}};
}

void treefromjson(const json& document, ItemTree& tree) {
  if (!document.is_object()) throw std::runtime_error("the document must be a JSON object");
  const json nodes = field<json>(document, "nodes", json::array());
  if (!nodes.is_array()) throw std::runtime_error("\"nodes\" must be a list");
  tree.clear();
  for (const json& node : nodes) nodefromjson(node, tree, *tree.appendchild(tree.root()), 1);
}

int setfileversion(std::span<const std::uint8_t> file) {
  if (file.size() < 12) return 0;
  return file[10] | (file[11] << 8);
}

}  // namespace wl
