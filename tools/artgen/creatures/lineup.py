import re, os, sys
ROOT="/work/main/assets/sprites"
def load(stem, pre):
    t=open(f"{ROOT}/{stem}.svg").read()
    w=int(re.search(r'width="(\d+)"',t).group(1)); h=int(re.search(r'height="(\d+)"',t).group(1))
    inner=t[t.index('>',t.index('<svg'))+1:t.rindex('</svg>')]
    inner=re.sub(r'id="(g\d+)"',lambda m:f'id="{pre}{m.group(1)}"',inner)
    inner=re.sub(r'url\(#(g\d+)\)',lambda m:f'url(#{pre}{m.group(1)})',inner)
    return w,h,inner
rows=[["player/clown_swim_1","player/tang_swim_1","player/angel_swim_1","player/betta_swim_1","fish/fry_swim_1","fish/sardine_swim_1","fish/minnow_swim_1","fish/school_anchovy_swim_1","fish/chromis_swim_1","fish/damsel_swim_1","fish/cardinal_swim_1","fish/school_fusilier_swim_1"],
      ["fish/butterfly_swim_1","fish/parrot_swim_1","fish/snapper_swim_1","creatures/spiny_in_1","creatures/spiny_out_1","creatures/lantern_swim_1","creatures/jellyfish_swim_1","creatures/starfish","creatures/glow_flower","creatures/pearl_white"],
      ["fish/grouper_swim_1","fish/barracuda_swim_1","fish/trigger_swim_1","creatures/clam_open_white","creatures/mermaid_swim_1"],
      ["fish/tuna_swim_1","fish/moray_swim_1","fish/seabass_swim_1","creatures/shark_swim_1"]]
W,H=1780,1000
out=[f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
 '<defs><linearGradient id="bgw" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#2a9dce"/><stop offset="1" stop-color="#13315c"/></linearGradient></defs>',
 f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#bgw)"/>']
y=20; n=0
for row in rows:
    x=20; rh=0
    for stem in row:
        w,h,inner=load(stem,f"p{n}_"); n+=1
        out.append(f'<g transform="translate({x} {y})">{inner}</g>')
        x+=w+20; rh=max(rh,h)
    y+=rh+30
out.append('</svg>')
os.makedirs("/tmp/art1/lineup/x",exist_ok=True)
open("/tmp/art1/lineup/x/screen.svg","w").write("\n".join(out))
