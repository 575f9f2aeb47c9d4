#!/usr/bin/env python3
"""Writes levels 21 to 40 into assets/cacheLevelData.dat from the boards below.

Boards are drawn top row first, one word per slot, as in the tests' board pictures:
"?" a random colour, "." an empty slot, "#" a hole, "|" a pipe, else a block code; after it
"+" a block cover, "@" a floor tile, "~" a tile cover.

    scripts/second_stage.py [--stars TABLE] [--moves TABLE]

TABLE is the tab-separated table of scripts/autoplay_table (the automatic player's games; see
docs/tuning/), or of the random-play tuning command (tests/board/LevelTuningTest.cpp). With
--stars its stars replace the ones in the store. With --moves, every level of the table gets the
moves at which its games are won as often as its place in the stage asks (WIN_RATES); the table
must be measured with at least as many moves.
"""
import json
import sys
from pathlib import Path

STORE = Path(__file__).resolve().parent.parent / "assets" / "cacheLevelData.dat"
COLS = ROWS = 9

def rates(colours):
    group = "/".join(f"b{c}_25" for c in colours)
    return "|".join([group] * COLS)

def level(gid, mode, moves, goals, board, colours=(1, 2, 3, 4), drops="", bringdown=0,
          spawners=None):
    lines = [line.split() for line in board.strip().splitlines()]
    assert len(lines) == ROWS and all(len(l) == COLS for l in lines), gid
    slots = [[""] * ROWS for _ in range(COLS)]
    tiles, covers, tile_covers = [], [], []
    pipes = set()
    for top, words in enumerate(lines):
        row = ROWS - 1 - top
        for col, word in enumerate(words):
            tile_cover = tile = cover = None
            if "~" in word:
                word, tile_cover = word.split("~")
            if "@" in word:
                word, tile = word.split("@")
            if "+" in word:
                word, cover = word.split("+")
            code = {"?": "br", ".": "", "#": "0", "|": ""}.get(word, word)
            if word == "|":
                tiles.append(f"{col}_{row}_tp")
                pipes.add((col, row))
            slots[col][row] = code
            if tile:
                tiles.append(f"{col}_{row}_{tile}")
            if cover:
                covers.append(f"{col}_{row}_{cover}")
            if tile_cover:
                tile_covers.append(f"{col}_{row}_{tile_cover}")
    # A goal "_all" asks for every piece that the board lays.
    def laid(goal):
        pieces = [c for column in slots for c in column] + [c.split("_")[2] for c in covers]
        return sum(1 for c in pieces if c.rstrip("0123456789") == goal)
    goals = "/".join(g.replace("_all", f"_{laid(g[:-4])}") if g.endswith("_all") else g
                     for g in goals.split("/"))
    if spawners is None:
        spawners = []
        for col in range(COLS):
            for row in range(ROWS - 1, -1, -1):
                if slots[col][row] != "0" and (col, row) not in pipes:
                    spawners.append(f"{col}_{row}")
                    break
    return {
        "gid": gid,
        "tile": "/".join(tiles),
        "tile_cover_data": "/".join(tile_covers),
        "block_data": "/".join(slots[col][row] for col in range(COLS) for row in range(ROWS)),
        "block_cover_data": "/".join(covers),
        "drop_block_data": drops,
        "drop_rate": rates(colours),
        "goal_data": goals,
        "general_generator": "/".join(spawners),
        "game_mode": mode,
        "bringdown_max_count": bringdown,
        "star_point_1": 1000,
        "star_point_2": 2000,
        "star_point_3": 3000,
        "move": moves,
        "difficulty": 0,
    }

COLLECT, BRING_DOWN, TILE, SPLASH = 0, 1, 2, 3

# The share of random-move games won, by place in a stage: falling, with a few easier levels after
# hard ones.
WIN_RATES = [90, 88, 85, 85, 80, 78, 82, 75, 72, 78, 70, 65, 68, 60, 58, 65, 55, 50, 45, 40]

def moves_for(gid, taken, games):
    """The fewest moves with which the share of games won reaches the level's rate."""
    wanted = -(-WIN_RATES[(gid - 1) % 20] * games // 100)
    taken = sorted(taken)
    return taken[min(wanted, len(taken)) - 1]

LEVELS = [
    # 21: wood, one and two hit points, around a field of colour.
    level(21, COLLECT, 18, "ot_all", """
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ot  ot  ?   ?   ?   ot  ot  ?
        ?   ot  ?   ?   ?   ?   ?   ot  ?
        ?   ?   ?   ot2 ?   ot2 ?   ?   ?
        ?   ot  ?   ?   ?   ?   ?   ot  ?
        ?   ot  ot  ?   ?   ?   ot  ot  ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?"""),
    # 22: bubbles ride down with their blocks.
    level(22, COLLECT, 28, "obu_all", """
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?+obu ?     ?+obu ?     ?+obu ?     ?+obu ?     ?+obu
        ?     ?+obu ?     ?+obu ?     ?+obu ?     ?+obu ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?+obu ?     ?     ?     ?+obu ?     ?     ?     ?+obu
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?"""),
    # 23: the first flamingos, over water, with a fixed list that brings more.
    level(23, BRING_DOWN, 30, "brf_3", """
        ?     ?     ?     brf   ?     brf   ?     ?     ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        ?@tw  ?@tw  ?@tw  ?@tw  ?@tw  ?@tw  ?@tw  ?@tw  ?@tw""",
          drops="____br/br/br/brf", bringdown=2),
    # 24: hidden sofas under ice, one and two layers.
    level(24, TILE, 24, "tsf1x21_2", """
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?@tsf1x21~th1 ?~th1 ?   ?   ?   ?@tsf1x21~th1 ?~th1 ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?~th1 ?~th2 ?   ?   ?   ?~th2 ?~th1 ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?"""),
    # 25: acrylic panes of one and two hit points.
    level(25, COLLECT, 17, "oac_all", """
        ?      ?      ?      ?      ?      ?      ?      ?      ?
        ?      ?      ?      ?      ?      ?      ?      ?      ?
        ?      ?+oac1 ?+oac1 ?      ?      ?      ?+oac1 ?+oac1 ?
        ?      ?+oac1 ?+oac2 ?      ?      ?      ?+oac2 ?+oac1 ?
        ?      ?      ?      ?      ?      ?      ?      ?      ?
        ?      ?+oac1 ?+oac2 ?      ?      ?      ?+oac2 ?+oac1 ?
        ?      ?+oac1 ?+oac1 ?      ?      ?      ?+oac1 ?+oac1 ?
        ?      ?      ?      ?      ?      ?      ?      ?      ?
        ?      ?      ?      ?      ?      ?      ?      ?      ?"""),
    # 26: spread the splash from the middle.
    level(26, SPLASH, 36, "tsp_1", """
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?@tsp ?@tsp ?@tsp ?   ?   ?
        ?   ?   ?   ?@tsp ?@tsp ?@tsp ?   ?   ?
        ?   ?   ?   ?@tsp ?@tsp ?@tsp ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        #   ?   ?   ?   ?   ?   ?   ?   #
        #   #   ?   ?   ?   ?   ?   #   #"""),
    # 27: red and grey walls side by side.
    level(27, COLLECT, 18, "b2_24/b4_24", """
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        obr2 obr2 obr2 obg2 obg2 obg2 obr2 obr2 obr2
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?"""),
    # 28: ropes hold their blocks.
    level(28, COLLECT, 30, "oro_all", """
        ?       ?       ?       ?       ?       ?       ?       ?       ?
        ?       ?       ?       ?       ?       ?       ?       ?       ?
        ?       ?       ?       ?       ?       ?       ?       ?       ?
        ?       ?       ?       ?       ?       ?       ?       ?       ?
        ?+oro1  ?+oro1  ?+oro2  ?+oro1  ?+oro1  ?+oro1  ?+oro2  ?+oro1  ?+oro1
        ?       ?       ?       ?       ?       ?       ?       ?       ?
        ?       ?       ?+oro1  ?       ?       ?       ?+oro1  ?       ?
        ?       ?       ?       ?       ?       ?       ?       ?       ?
        ?       ?       ?       ?       ?       ?       ?       ?       ?"""),
    # 29: cushions, some of two hit points, stop the rockets.
    level(29, COLLECT, 20, "ocu_all", """
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ocu  ?    ocu  ?    ocu  ?    ocu  ?
        ?    ?    ocu2 ?    ?    ?    ocu2 ?    ?
        ?    ocu  ?    ocu  ?    ocu  ?    ocu  ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?"""),
    # 30: a toaster that never breaks, under a pane.
    level(30, COLLECT, 14, "oto_8/b3_16", """
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   oto ?   ?   ?   oto+oac2 ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?"""),
    # 31: flamingos between holes; each column ends above a hole or on water.
    level(31, BRING_DOWN, 34, "brf_4", """
        ?   brf ?   brf ?   brf ?   brf ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?@tw ?@tw ?   ?@tw ?@tw ?@tw ?   ?@tw ?@tw
        #   #   ?@tw #   #   #   ?@tw #   #""",
          drops="____br/br/brf", bringdown=2),
    # 32: popcorn that sets its neighbours off.
    level(32, COLLECT, 16, "opo_all", """
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    opo1 opo1 ?    opo2 ?    opo1 opo1 ?
        ?    opo1 ?    ?    ?    ?    ?    opo1 ?
        ?    ot   ?    ?    opo2 ?    ?    ot   ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?
        ?    ?    ?    ?    ?    ?    ?    ?    ?"""),
    # 33: cherries under pudding, and pudding on plain blocks.
    level(33, COLLECT, 20, "och_all", """
        ?        ?        ?        ?        ?        ?        ?        ?        ?
        ?        ?        ?        ?        ?        ?        ?        ?        ?
        ?        ?        ?        ?        ?        ?        ?        ?        ?
        ?        och+opu2 ?        ?+opu2   ?        ?+opu2   ?        och+opu2 ?
        ?        ?        ?        ?        ?        ?        ?        ?        ?
        ?        och+opu3 ?        ?        ?+opu1   ?        ?        och+opu3 ?
        ?        ?        ?        ?        ?        ?        ?        ?        ?
        ?        ?        ?        ?        ?        ?        ?        ?        ?
        ?        ?        ?        ?        ?        ?        ?        ?        ?"""),
    # 34: sofas of two kinds and sizes, with a wood standing on the ice.
    level(34, TILE, 20, "tsf2x12_3", """
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?@tsf2x12~th1 ?   ?   ?   ?   ?   ?@tsf2x12~th1 ?
        ?   ?~th2 ?   ?   ?   ?   ?   ?~th2 ?
        ?   ?   ?   ?@tsf3x22~th1 ?~th2 ?   ?   ?   ?
        ?   ?   ?   ?~th2 ot~th1 ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?"""),
    # 35: spread the splash through pipes and around holes.
    level(35, SPLASH, 30, "tsp_1", """
        #   #   ?   ?   ?   ?   ?   #   #
        #   ?   ?   ?   ?   ?   ?   ?   #
        ?   ?   ?   |   ?   |   ?   ?   ?
        ?   ?   ?   |   ?@tsp |   ?   ?   ?
        ?@tsp ?@tsp ? ?  #   ?   ?  ?@tsp ?@tsp
        ?   ?   ?   ?@tsp #  ?@tsp ?   ?   ?
        ?   ?   ?   ?   ?@tsp ?   ?   ?   ?
        #   ?@tsp ?  ?   ?   ?   ?  ?@tsp #
        #   #   #   ?   ?   ?   #   #   #""", colours=(1, 2, 3, 4)),
    # 36: woods of three hit points and a fixed list of wood behind pipes.
    level(36, COLLECT, 28, "ot_all/b5_18", """
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   |   ?   ?   ?   |   ?   ?
        ?   ?   |   ?   ?   ?   |   ?   ?
        ?   ot3 ?   ot2 ?   ot2 ?   ot3 ?
        ?   ?   ?   ?   ot  ?   ?   ?   ?
        ?   ot  ?   ?   ?   ?   ?   ot  ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?""", colours=(1, 2, 3, 4, 5)),
    # 37: flamingos, one in a bubble, behind bubbles and ropes.
    level(37, BRING_DOWN, 26, "brf_4", """
        brf   brf+obu ?     ?     ?     ?     ?     brf   brf
        ?     ?       ?     ?     ?     ?     ?     ?     ?
        ?     ?       ?     ?+obu ?     ?+obu ?     ?     ?
        ?     ?       ?     ?     ?     ?     ?     ?     ?
        ?     ?       ?+oro1 ?    ?     ?     ?+oro1 ?    ?
        ?     ?       ?     ?     ?     ?     ?     ?     ?
        ?     ?       ?     ?     ?     ?     ?     ?     ?
        ?     ?       ?     ?     ?     ?     ?     ?     ?
        ?     ?       ?     ?     ?     ?     ?     ?     ?""",
          drops="____br/br/br/brf", bringdown=2),
    # 38: long sofas of the first kind under ice, with popcorn nearby.
    level(38, TILE, 28, "tsf1x31_3", """
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?@tsf1x31~th1 ?~th2 ?~th1 ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?@tsf1x31~th1 ?~th2 ?~th1 ?
        ?   opo1 ?  ?   ?   ?   ?   opo1 ?
        ?   ?   ?@tsf1x21~th2 ?~th2 ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?
        ?   ?   ?   ?   ?   ?   ?   ?   ?""", colours=(1, 2, 3, 4, 5)),
    # 39: a wall, panes and cushions together.
    level(39, COLLECT, 22, "oac_all/ocu_all/b1_20", """
        ?      ?      ?      ?      ?      ?      ?      ?      ?
        ?      ?      ?      ?      ?      ?      ?      ?      ?
        ?      ?+oac2 ?      ?+oac2 ?      ?+oac2 ?      ?+oac2 ?
        ?      ocu    ?      ocu2   ?      ocu2   ?      ocu    ?
        obg3   obg3   obr3   obr3   obr3   obr3   obr3   obg3   obg3
        ?      ?      ?      ?      ?      ?      ?      ?      ?
        ?      ?+oac1 ?      ?+oac1 ?      ?+oac1 ?      ?+oac1 ?
        ?      ?      ?      ?      ?      ?      ?      ?      ?
        ?      ?      ?      ?      ?      ?      ?      ?      ?""", colours=(1, 2, 3, 4, 5)),
    # 40: splash over a board of obstacles.
    level(40, SPLASH, 32, "tsp_1", """
        #    #    ?    ?    ?    ?    ?    #    #
        #    ?    ?    ?    ?    ?    ?    ?    #
        ?    ot   ?    ?    ?@tsp ?    ?    ot   ?
        ?    ?    ?+obu ?@tsp ?  ?@tsp ?+obu ?   ?
        ?@tsp ?   ?    ?@tsp ?@tsp ?@tsp ?  ?    ?@tsp
        ?    ?    ?+oro1 ?  ?@tsp ?    ?+oro1 ?  ?
        ?    ot2  ?    ?    ?    ?    ?    ot2  ?
        #    ?    ?    ?    ?    ?    ?    ?    #
        #    #    #    ?    ?    ?    #    #    #"""),
]

def main():
    stars, moves = {}, {}
    args = sys.argv[1:]
    while len(args) >= 2:
        option, table = args[:2]
        args = args[2:]
        for line in Path(table).read_text().splitlines():
            fields = line.split("\t")
            gid = int(fields[0])
            if option == "--stars":
                stars[gid] = tuple(int(f) for f in fields[4:7])
            elif option == "--moves":
                taken = [int(t) for t in fields[10].split(",")] if len(fields) > 10 and fields[10] else []
                won = int(fields[3])
                games = round(len(taken) * 100 / won) if won else 0
                if taken:
                    moves[gid] = moves_for(gid, taken, games)
    store = json.loads(STORE.read_text())
    for old in store["levelDataList"]:
        if old["gid"] in moves and old["gid"] <= 20:
            old["move"] = moves[old["gid"]]
        if old["gid"] in stars and old["gid"] <= 20:
            old["star_point_1"], old["star_point_2"], old["star_point_3"] = stars[old["gid"]]
    kept = [l for l in store["levelDataList"] if l["gid"] <= 20]
    old = {l["gid"]: l for l in store["levelDataList"] if l["gid"] > 20}
    for new in LEVELS:
        if new["gid"] in moves:
            new["move"] = moves[new["gid"]]
        elif new["gid"] in old:
            new["move"] = old[new["gid"]]["move"]
        if new["gid"] in stars:
            new["star_point_1"], new["star_point_2"], new["star_point_3"] = stars[new["gid"]]
        elif new["gid"] in old:
            for key in ("star_point_1", "star_point_2", "star_point_3"):
                new[key] = old[new["gid"]][key]
        kept.append(new)
    store["levelDataList"] = kept
    STORE.write_text(json.dumps(store, indent=2, ensure_ascii=False) + "\n")

if __name__ == "__main__":
    main()
