#!/usr/bin/env python3
"""Writes the sample conversation (standard library only):

  data/cutscenes/ansa.cs    what the villager Ansa says when the player
                            talks to her (her "talk_cutscene")

A cutscene is a renderer whose animations are the conversation's
sequences: an animation's name is the script run when the sequence starts
(it sets the cutscene's lines, its speaker and, at a choice, where each
option leads), and its next animation is where the sequence goes when it
ends. A sequence that goes on to itself is a choice: its lines are offered
as options; with a single line it leads straight on to its "target0".
A new cutscene starts at animation 0, which leads in to the first sequence
in its one tick; coming back to animation 0 ends the cutscene. Nothing is
drawn.

Ansa greets the player (a sequence that plays), then asks what he wants to
know (a choice of three); her answers come back through a one-line choice
to the question, and the farewell ends it.

    python3 scripts/make_dialogue_data.py     (from the repository root)
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TICKS_PER_SECOND = 30


def lines(*texts, speaker="npc_villager", targets=()):
    """A script that shows these lines (and clears the rest of the seven)."""
    out = ["this.voicefocus = '%s';" % speaker]
    for i in range(7):
        out.append("this.line%d = '%s';" % (i, texts[i] if i < len(texts) else ""))
    out.extend("this.target%d = %d;" % (i, target) for i, target in enumerate(targets))
    return " ".join(out)


END, GREETING, QUESTION, GUARD, MERCHANT, AGAIN, FAREWELL = range(7)

# (next sequence, seconds, script); a sequence that follows itself is a choice.
SEQUENCES = {
    END: (GREETING, 0, ""),
    GREETING: (QUESTION, 6, lines("Welcome to our village, stranger.", "The well never runs dry, they say.")),
    QUESTION: (QUESTION, 0, lines("Who guards the east road?", "Is there somewhere to trade?", "Farewell.",
                                  targets=(GUARD, MERCHANT, FAREWELL))),
    GUARD: (AGAIN, 6, lines("A hard man in a red tunic, with his archer and his healer.",
                            "They keep to their yard in the south-east. Stay out of it.")),
    MERCHANT: (AGAIN, 6, lines("Tuomas by the square sells apples and rope.", "Pay with your pouch.")),
    # One line: back to the question at once.
    AGAIN: (AGAIN, 0, lines("(more)", targets=(QUESTION,))),
    FAREWELL: (END, 3, lines("Safe travels.")),
}


def cutscene():
    out = ["0 0", "0 0", "0 1", "1", "0", "0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", str(len(SEQUENCES))]
    for index in range(len(SEQUENCES)):
        following, seconds, script = SEQUENCES[index]
        out.append('1 %d "%s"' % (following, script) if script else "1 %d" % following)
        out.append("%d -1 0" % max(1, seconds * TICKS_PER_SECOND))
    out.extend(["-1 -1 1 1", "0"])
    return "\n".join(out) + "\n"


def main():
    path = os.path.join(ROOT, "data/cutscenes/ansa.cs")
    with open(path, "w", newline="\n") as f:
        f.write(cutscene())


if __name__ == "__main__":
    main()
