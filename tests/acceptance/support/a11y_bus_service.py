#!/usr/bin/python3
# The desktop's accessibility bus service as a screen-reader run provides it on its own session
# bus: the name org.a11y.Bus, whose GetAddress gives the run's accessibility bus and whose
# org.a11y.Status says that accessibility and the screen reader are on. As the desktop's own
# launcher does, it has the accessibility bus start its registry first, before any program
# joins it. Writes READY_FILE once the registry runs and the name is owned; runs until it is
# ended.
# Usage: a11y_bus_service.py A11Y_BUS_ADDRESS READY_FILE
import sys

from gi.repository import Gio, GLib

address, ready_file = sys.argv[1], sys.argv[2]
status = {"IsEnabled": True, "ScreenReaderEnabled": True}

INTERFACES = Gio.DBusNodeInfo.new_for_xml("""
<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" name="address" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="readwrite"/>
    <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
  </interface>
</node>""")


def call(connection, sender, path, interface, method, parameters, invocation):
    invocation.return_value(GLib.Variant("(s)", (address,)))


def get(connection, sender, path, interface, name):
    return GLib.Variant("b", status[name])


def set_(connection, sender, path, interface, name, value):
    status[name] = value.get_boolean()
    return True


def owned(connection, name):
    a11y_bus = Gio.DBusConnection.new_for_address_sync(
        address,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    a11y_bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                       "StartServiceByName", GLib.Variant("(su)", ("org.a11y.atspi.Registry", 0)),
                       None, Gio.DBusCallFlags.NONE, 20000, None)
    with open(ready_file, "w") as f:
        f.write("ready\n")


def registered(connection, name):
    for interface in INTERFACES.interfaces:
        connection.register_object("/org/a11y/bus", interface, call, get, set_)


Gio.bus_own_name(Gio.BusType.SESSION, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE,
                 registered, owned, lambda connection, name: sys.exit(1))
GLib.MainLoop().run()
