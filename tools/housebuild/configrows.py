# Rewrites the house-dependent rows of content/config/ from the house designs: HouseCfg
# (SourceName, Total, work-place ids), BuildingResStepReqCfg (four blocks a step, every block
# covered; in the event tower five, so that every floor of ten blocks ends with a step), achievementCfg (one per step), SceneWaterInfoCfg (houses on water) and IslandCfg
# (houses per island). HOUSEBUILD names the built housebuild tool, CFGDIR the sheet folder.
import csv, io, json, subprocess, sys
import os
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CFG = os.environ.get("CFGDIR", ROOT + "/content/config/")
summary = subprocess.run([os.environ.get("HOUSEBUILD", ROOT + "/build/bin/housebuild"), "--summary"] +
                         [ROOT + "/content/houses/%s.json" % n for n in [
                          "CampsitePrefab","FarmPrefab","TreehousePrefab","MiniHarborPrefab","BlacksmithPrefab",
                          "BaseCampPrefab","PoolVillaPrefab","ShipwreckPrefab","CastlePrefab",
                          "IglooLodgePrefab","SkiChaletPrefab","IcePalacePrefab","UndergroundPrefab"]],
                         capture_output=True, text=True, check=True).stdout.split("\n")
houses = {}
for line in summary:
    if not line.strip(): continue
    name, hid, _, blocks, _, bricks = line.split()
    design = json.load(open(ROOT + "/content/houses/%s.json" % name))
    names = []
    if "floors" in design:
        for f in design["floors"]: names += [b.get("name", "") for b in f["blocks"]]
    else:
        names = [b.get("name", "") for b in design["blocks"]]
    water = sum(1 for b in (design.get("blocks") or []) if b["kind"] == "water")
    houses[int(hid)] = dict(name=name, blocks=int(blocks), bricks=int(bricks), names=names, water=water)

def read(table):
    with open(CFG + table + ".csv", newline="") as f:
        return list(csv.reader(f))
def write(table, rows):
    with open(CFG + table + ".csv", "w", newline="") as f:
        csv.writer(f, lineterminator="\n").writerows(rows)

# Houses: template names, brick totals, work places matching the blocks that unlock them.
rows = read("EntityData_HouseCfg"); head = rows[0]; col = {k: i for i, k in enumerate(head)}
def ids_for(cell, count, cap):
    # Keeps the row's ids; a house with more such blocks gets the following ids as well.
    ids = [int(x) for x in cell.split(";") if x.strip()] if cell and cell != "NULL" else []
    while len(ids) < count:
        ids.append(min((ids[-1] + 1) if ids else 1001, cap))
    return ";".join(str(x) for x in ids[:count])
for r in rows[1:]:
    h = houses[int(r[0])]
    r[col["SourceName"]] = h["name"]
    r[col["Total"]] = str(h["bricks"] + 20 * h["water"])
    if r[col["Tag"]] == "0":
        nf = sum(1 for n in h["names"] if n.startswith("farmland"))
        nw = sum(1 for n in h["names"] if n.startswith("fishingspot"))
        nt = sum(1 for n in h["names"] if n.startswith("checkin"))
        r[col["FarmLandIDs"]] = ids_for(r[col["FarmLandIDs"]], nf, 1009)
        r[col["FisheryIDs"]] = ids_for(r[col["FisheryIDs"]], nw, 1008)
        r[col["TourIDs"]] = ids_for(r[col["TourIDs"]], nt, 1007)
write("EntityData_HouseCfg", rows)

# Build steps: four blocks a step, every block index covered.
old = read("EntityData_BuildingResStepReqCfg"); shead = old[0]
first_of = {}
orn_of = {}
for r in old[1:]:
    first_of.setdefault(int(r[1]), r)
    if int(r[8]) > 0: orn_of.setdefault(int(r[1]), []).append(r[8])
srows = [shead]; sid = 1001
steps_of = {}
for hid in sorted(houses, key=lambda x: (x == 1110, x)):
    h = houses[hid]; base = first_of[hid]
    design = json.load(open(ROOT + "/content/houses/%s.json" % h["name"]))
    blocks = []
    if "floors" in design:
        for f in design["floors"]: blocks += f["blocks"]
    else:
        blocks = design["blocks"]
    price = float(base[4]); res = int(base[5]); orns = orn_of.get(hid, [])
    tower = "floors" in design
    span = 5 if tower else 4
    growth = 1.05 if tower else 1.12
    k = 0; first = 0; steps = []
    while first < h["blocks"]:
        last = min(first + span - 1, h["blocks"] - 1)
        orn = orns[k - 1] if 1 <= k <= len(orns) else "0"
        srows.append([str(sid), str(hid), "%d;%d" % (first, last), "40", str(max(1, int(round(price)))),
                      str(res), base[6], base[7], orn, "0" if k < 2 else "1", base[10]])
        steps.append((first, last)); sid += 1; k += 1
        price *= growth; res += 10 if not tower else 2; first = last + 1
    steps_of[hid] = steps
write("EntityData_BuildingResStepReqCfg", srows)

# Achievements: one per build step, reached when the step's last block is built.
old = read("EntityData_achievementCfg"); ahead = old[0]
afirst = {}
for r in old[1:]: afirst.setdefault(int(r[1]), r)
arows = [ahead]
for n, hid in enumerate(sorted(houses)):
    base = afirst[hid]; need = float(base[9]); prefix = int(base[0]) // 100 * 100 if hid != 1110 else 11000
    need_growth = 1.08 if hid == 1110 else 1.2
    for k, (first, last) in enumerate(steps_of[hid]):
        cond = last + 1
        arows.append([str(prefix + k + 1), str(hid), base[2], "Ach_Icon_%d" % (k % 5 + 1), str(cond),
                      str(int(round(100.0 * cond / houses[hid]["blocks"]))), base[6], base[7], base[8],
                      str(int(round(need))), base[10], base[11], "Achievement_Tip_%d" % (k % 5 + 1)])
        need *= need_growth
write("EntityData_achievementCfg", arows)

# Water rows of the houses built on water, matched by the template's root name.
water = [["ID", "Name", "WaterInfo", "BrickNum"]]
wid = 1
for hid in sorted(houses):
    if houses[hid]["water"]:
        water.append([str(wid), houses[hid]["name"], "-1.5;0", "20"]); wid += 1
write("EntityData_SceneWaterInfoCfg", water)

# Islands: the houses each island holds.
irows = read("EntityData_IslandCfg")
counts = {"1001": "5", "1002": "4", "1003": "3"}
for r in irows[1:]:
    r[4] = counts.get(r[0], "0")
write("EntityData_IslandCfg", irows)
print({h: (v["blocks"], len(steps_of[h])) for h, v in houses.items()})
