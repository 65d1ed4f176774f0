#!/usr/bin/python3
# Runs the Orca screen reader for one acceptance run, as Orca's own launcher does, with its
# debug log (what it heard and what it spoke) in DEBUG_FILE, but without the launcher's care for
# other copies: that one refuses to start while any other Orca of the user runs, and with
# --replace kills them all, which would reach the runs and the desktop of others.
# Usage: run_orca.py DEBUG_FILE
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w")

from orca import orca  # noqa: E402 (after the debug settings, as the launcher has it)

manager = orca.getSettingsManager()
if not manager:
    sys.exit("Orca has no settings manager")
manager.activate(None, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
