import json
inv = json.load(open("/tmp/art1/inventory.json"))
DESC = {
 "clown": "clownfish: orange, three white bands", "tang": "blue tang: blue, dark back marking, yellow tail",
 "puffer": "pufferfish: round, sand with brown spots, white belly", "angel": "angelfish: tall violet disc, yellow bands and long fins",
 "wrasse": "wrasse: slim green, cyan and coral stripes", "gramma": "royal gramma: magenta front, yellow rear",
 "boxfish": "boxfish: boxy yellow with dark spots", "betta": "betta: red, flowing violet fins and tail",
 "fry": "fry: pale aqua, very big eye", "sardine": "sardine: pale blue, silver belly, two dots",
 "minnow": "minnow: pale green, soft side stripe", "chromis": "chromis: pale blue, forked tail",
 "damsel": "damselfish: pale yellow", "cardinal": "cardinalfish: pale pink, two soft bands",
 "butterfly": "butterflyfish: yellow disc, bold dark bands, eye spot", "parrot": "parrotfish: teal, magenta stripes",
 "snapper": "snapper: red, yellow stripes", "grouper": "grouper: dark brown, pale spots, orange fin, teeth",
 "barracuda": "barracuda: long navy, dark bars, red tail, teeth", "trigger": "triggerfish: dark navy, orange fins and stripe, teeth",
 "tuna": "tuna: dark back, pale belly, red side line, yellow finlets, teeth", "moray": "moray eel: green, spotted, body waves between frames, teeth",
 "seabass": "giant sea bass: dark blue, dark spots, orange fin, teeth",
 "school_anchovy": "anchovy for groups: pale, silver side stripe", "school_fusilier": "fusilier for groups: blue, yellow back stripe",
}
def frames_txt(e):
    fr = [f.replace(e["name"] + "_", "") if f != e["name"] else "single" for f in e["frames"]]
    return ", ".join(fr)
def mouth_txt(e):
    m = e.get("mouth")
    if not m: return ""
    f = lambda v: f"{v:.2f}".replace("-0.00", "0.00")
    return f"({f(m[0])}, {f(m[1])})"

lines = ["", "## Creatures", "",
 "Every stem below is a file under `assets/sprites/` (add `.svg`); sizes are native pixels at 100 px per",
 "unit. All frames of one creature share the canvas and the body position, so switching frames animates",
 "in place. Fish face right; *mouth* is the tip of the closed mouth in units from the pivot (the picture",
 "centre, y up), where the head shape \"dau\" belongs. Frames: `swim_1`/`swim_2` swing the tail (and fins),",
 "`snap_1` has the mouth wide open, `die_1` lies belly up with crossed eyes.",
 "Review them with `contact_sheet OUT.png --dir player --dir fish --dir creatures --dir tank`.", ""]

def table(title, rows, with_tier=True, with_mouth=True, tier_name="tier"):
    lines.append(f"### {title}")
    lines.append("")
    hdr = "| sprite | size | "
    if with_tier: hdr += tier_name + " | "
    hdr += "frames | "
    if with_mouth: hdr += "mouth | "
    hdr += "what it is |"
    lines.append(hdr)
    lines.append("|" + "---|" * hdr.count("|")[:0].__len__() if False else "|" + "|".join(["---"] * (hdr.count("|") - 1)) + "|")
    for e in rows:
        stem = f"`{e['folder']}/{e['name']}_…`" if len(e["frames"]) > 1 else f"`{e['folder']}/{e['frames'][0]}`"
        size = f"{e['size'][0]}×{e['size'][1]}"
        cells = [stem, size]
        if with_tier: cells.append(e["tier"])
        cells.append(frames_txt(e))
        if with_mouth: cells.append(mouth_txt(e))
        cells.append(DESC.get(e["name"], e.get("title") or ""))
        lines.append("| " + " | ".join(cells) + " |")
    lines.append("")

table("Playable fish (about 1.2 units; listed in the suggested order of `keyFish1` … `keyFish8`)", [e for e in inv if e["folder"] == "player"], with_tier=False)
order = ["tiny (1)", "small (2)", "medium (3)", "large (4)", "huge (5)"]
fish = sorted([e for e in inv if e["folder"] == "fish" and not e["name"].startswith("school_")], key=lambda e: order.index(e["tier"]))
table("Computer fish (length = the tier length of the guide)", fish)
table("School fish (members of groups)", [e for e in inv if e["folder"] == "fish" and e["name"].startswith("school_")])
cre = [e for e in inv if e["folder"] == "creatures"]
DESC.update({
 "spiny": "spiny fish: `spiny_in_1/_2` spines laid flat, `spiny_out_1/_2` puffed up with red-tipped spines",
 "shark": "shark: navy, pale belly, gill slits, red eye, rows of teeth",
 "lantern": "lantern fish: dark body, glowing lure ahead of the head and belly lights; frame 2 glows brighter",
 "jellyfish": "jellyfish: pink bell with a face, tentacles; frame 1 bell open, frame 2 bell contracted",
 "clam": "clam, hinge at the left: `clam_closed`, `clam_open_empty`, `clam_open_white`, `clam_open_black`; *mouth* here is the centre of the pearl drawn in the open clam, where a `pearl_*` object fits",
 "pearl_white": "white pearl (the eatable pearl object)", "pearl_black": "black pearl",
 "mermaid": "mermaid swimming right: red hair, green tail; frames bend the tail",
 "starfish": "starfish dropped by the mermaid, smiling", "glow_flower": "glow flower: pale cyan bloom with a soft halo",
})
table("Special creatures", cre, with_tier=True, tier_name="size class")
tank = [e for e in inv if e["folder"] == "tank"]
DESC.update({
 "tankfish_goldfish": "goldfish: orange, flowing tail", "tankfish_koi": "koi: white with red patches",
 "tankfish_discus": "discus: peach disc, teal bands", "tankfish_neon": "neon tetra: cyan stripe, red rear belly",
 "tankfish_guppy": "guppy: pale body, big violet tail", "tankfish_mandarin": "mandarin: orange with teal stripes",
 "tankfish_idol": "moorish idol: yellow and black, white sail fin", "tankfish_rainbow": "rainbowfish: blue-violet, green, yellow and coral lines",
 "tankfish_danio": "zebra danio: pale with blue stripes", "tankfish_seahorse": "seahorse: yellow, curled tail (taller than long)",
})
lines.append("### Aquarium fish")
lines.append("")
lines.append("One picture each. The stem is the fish's `keyName`, so the stored keys are the stem followed by")
lines.append("\"_unlock\" and \"_numberFish\": never rename these files.")
lines.append("")
lines.append("| sprite | size | what it is |")
lines.append("|---|---|---|")
for e in tank:
    lines.append(f"| `tank/{e['name']}` | {e['size'][0]}×{e['size'][1]} | {DESC[e['name']]} |")
lines.append("")
open("/tmp/art1/creatures.md", "w").write("\n".join(lines))
