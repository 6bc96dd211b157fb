#!/usr/bin/env python3
"""Writes the dashboard's sound with sox:

  data/soundfx/equiperror.wav   a dull double knock when a weapon slot
                                refuses what is dropped on it

    python3 scripts/make_dashboard_sounds.py     (from the repository root)
"""
import os
import shutil
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def main():
    sox = shutil.which("sox")
    if not sox:
        sys.exit("sox not found")
    out = os.path.join(ROOT, "data/soundfx/equiperror.wav")
    subprocess.run([sox, "-n", "-r", "22050", "-c", "1", "-b", "16", out,
                    "synth", "0.08", "square", "180", "fade", "0", "0.08", "0.05", "pad", "0", "0.06",
                    "repeat", "1", "vol", "0.5", "lowpass", "1200"], check=True)


if __name__ == "__main__":
    main()
