#include "platform/ibus/shell_overview.h"

#include <gio/gio.h>

namespace wl {

ShellOverview::~ShellOverview() {
  if (proxy_ != nullptr) g_object_unref(proxy_);
}

void ShellOverview::follow() {
  proxy_ = g_dbus_proxy_new_for_bus_sync(G_BUS_TYPE_SESSION, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START,
                                         nullptr, "org.gnome.Shell", "/org/gnome/Shell",
                                         "org.gnome.Shell", nullptr, nullptr);
  if (proxy_ == nullptr) return;
  g_signal_connect(proxy_, "g-properties-changed", G_CALLBACK(changed), this);
  read();
}

void ShellOverview::changed(GDBusProxy* /*proxy*/, void* /*changes*/, void* /*invalidated*/,
                            void* self) {
  static_cast<ShellOverview*>(self)->read();
}

void ShellOverview::read() {
  GVariant* value = g_dbus_proxy_get_cached_property(proxy_, "OverviewActive");
  shown_ = value != nullptr && g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) &&
           g_variant_get_boolean(value);
  if (value != nullptr) g_variant_unref(value);
}

}  // namespace wl
