#!/usr/bin/env python3
"""Writes the scripted players of tests/scripts, end-to-end tests that play whole matches.

    tools/player_scripts.py simple 10   > tests/scripts/simple_player.mw
    tools/player_scripts.py sensible 30 > tests/scripts/sensible_player.mw

Neither looks at the board: every 5 s of a wave it tries to buy a first-tier tower for the
next cell (nothing happens without the gold) and every 20 s it taps each cell in turn and
merges where the merge button shows. The sensible one also takes the attack bonus, builds two
generators a wave, sells its energy, and from wave 8 tries the second tower button.

They call the controller's operations and wait on its fields, which no person can; the
balance itself is measured by `mergewave simulate`, whose players act only through the screen.
"""
import sys

CELLS = 39


def player(kind, waves):
    sensible = kind == "sensible"
    out = ["# Written by tools/player_scripts.py %s %d: a %s player." % (kind, waves, kind),
           "scene 1"]
    cell = 0

    def build(command):
        nonlocal cell
        out.extend(["call GameController." + command, "frame",
                    "tap #TowerCell[%d]" % (cell % CELLS), "call GameController.CancelTower"])
        cell += 1

    for wave in range(1, waves + 1):
        out += ["until GameController.WaveIndex == %d 100000" % wave, "get GameController.playerHP"]
        if sensible:
            out += ["call GameController.ButtonBonus", "call GameController.TakeBonus 2"]
            for _ in range(2 if wave < 30 else 0):
                build("SetGenerator")
                out.append("frame")
        for attempt in range(8):
            if sensible:
                out += ["call GameController.SellEnergyCoins"] * 3
                if wave >= 8 and attempt == 0:
                    build("SetTower2")
                    out.append("frame")
            build("SetTower1")
            out.append("frame 0.016666668 300")
            if attempt % 4 == 3:
                for c in range(CELLS):
                    out += ["tap #TowerCell[%d]" % c, 'click "@Merge Button"',
                            'click "@Close Button"', "frame"]
    out += ["until GameController.WaveIndex == %d 100000" % (waves + 1),
            "# Still standing:", "until GameController.playerHP > 0 1",
            "get GameController.playerHP", "get GameController.totalMobsKilled"]
    return "\n".join(out)


if __name__ == "__main__":
    print(player(sys.argv[1], int(sys.argv[2])))
