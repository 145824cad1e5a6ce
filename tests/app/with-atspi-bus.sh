#!/bin/sh
# Starts the accessibility bus on the session bus, as a desktop does at login, and runs the command.
dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null || exit 1
exec "$@"
