#!/usr/bin/python3
"""Writes core/text/FoldingTables.cpp, the fixed tables of the tolerant word comparison.

The tables below are the source of truth; FoldingTables.cpp is their generated form and is
never edited by hand. Run from the source folder with Debian's python3 (no other package):

    /usr/bin/python3 scripts/gen-folding-tables.py           # rewrites the file
    /usr/bin/python3 scripts/gen-folding-tables.py --check   # fails if it is out of date

scripts/test.sh runs the --check form. The sizes declared in core/text/FoldingTables.h
must match the tables; the script checks them and fails otherwise.
"""
import pathlib
import re
import sys

# ASCII folding: each row is an ASCII output followed by every UTF-16 code unit (hex) that
# folds to it; A-B is the consecutive run from A to B. Indented lines continue a row.
# Outputs hold no whitespace. Units not listed are copied unchanged.
ASCII_FOLDING = r"""
! FF01
!! 203C
!? 2049
" 00AB 00BB 201C-201E 2033 2036 275D-275E 276E-276F FF02
# FF03
$ FF04
% 2052 FF05
& FF06
' 2018-201B 2032 2035 2039-203A 275B-275C FF07
( 207D 208D 2768 276A FF08
(( 2E28
(1) 2474
(10) 247D
(11) 247E
(12) 247F
(13) 2480
(14) 2481
(15) 2482
(16) 2483
(17) 2484
(18) 2485
(19) 2486
(2) 2475
(20) 2487
(3) 2476
(4) 2477
(5) 2478
(6) 2479
(7) 247A
(8) 247B
(9) 247C
(a) 249C
(b) 249D
(c) 249E
(d) 249F
(e) 24A0
(f) 24A1
(g) 24A2
(h) 24A3
(i) 24A4
(j) 24A5
(k) 24A6
(l) 24A7
(m) 24A8
(n) 24A9
(o) 24AA
(p) 24AB
(q) 24AC
(r) 24AD
(s) 24AE
(t) 24AF
(u) 24B0
(v) 24B1
(w) 24B2
(x) 24B3
(y) 24B4
(z) 24B5
) 207E 208E 2769 276B FF09
)) 2E29
* 204E FF0A
+ 207A 208A FF0B
, FF0C
- 2010-2014 207B 208B FF0D
. FF0E
/ 2044 FF0F
0 2070 2080 24EA 24FF FF10
1 00B9 2081 2460 24F5 2776 2780 278A FF11
1. 2488
10 2469 24FE 277F 2789 2793
10. 2491
11 246A 24EB
11. 2492
12 246B 24EC
12. 2493
13 246C 24ED
13. 2494
14 246D 24EE
14. 2495
15 246E 24EF
15. 2496
16 246F 24F0
16. 2497
17 2470 24F1
17. 2498
18 2471 24F2
18. 2499
19 2472 24F3
19. 249A
2 00B2 2082 2461 24F6 2777 2781 278B FF12
2. 2489
20 2473 24F4
20. 249B
3 00B3 2083 2462 24F7 2778 2782 278C FF13
3. 248A
4 2074 2084 2463 24F8 2779 2783 278D FF14
4. 248B
5 2075 2085 2464 24F9 277A 2784 278E FF15
5. 248C
6 2076 2086 2465 24FA 277B 2785 278F FF16
6. 248D
7 2077 2087 2466 24FB 277C 2786 2790 FF17
7. 248E
8 2078 2088 2467 24FC 277D 2787 2791 FF18
8. 248F
9 2079 2089 2468 24FD 277E 2788 2792 FF19
9. 2490
: FF1A
; 204F FF1B
< 276C 2770 FF1C
= 207C 208C FF1D
> 276D 2771 FF1E
? FF1F
?! 2048
?? 2047
@ FF20
A 00C0-00C3 00C5 0100 0102 0104 018F 01CD 01DE 01E0 01FA 0200 0202 0226 023A 1D00 1E00
    1EA0 1EA2 1EA4 1EA6 1EA8 1EAA 1EAC 1EAE 1EB0 1EB2 1EB4 1EB6 24B6 FF21
AA A732
AE 00C4 00C6 01E2 01FC 1D01
AO A734
AU A736
AV A738 A73A
AY A73C
B 0181-0182 0243 0299 1D03 1E02 1E04 1E06 24B7 FF22
C 00C7 0106 0108 010A 010C 0187 023B 0297 1D04 1E08 24B8 FF23
D 00D0 010E 0110 0189-018B 1D05-1D06 1E0A 1E0C 1E0E 1E10 1E12 24B9 A779 FF24
DZ 01C4 01F1
Dz 01C5 01F2
E 00C8-00CB 0112 0114 0116 0118 011A 018E 0190 0204 0206 0228 0246 1D07 1E14 1E16 1E18
    1E1A 1E1C 1EB8 1EBA 1EBC 1EBE 1EC0 1EC2 1EC4 1EC6 24BA 2C7B FF25
F 0191 1E1E 24BB A730 A77B A7FB FF26
G 011C 011E 0120 0122 0193 01E4-01E7 01F4 0262 029B 1E20 24BC A77D-A77E FF27
H 0124 0126 021E 029C 1E22 1E24 1E26 1E28 1E2A 24BD 2C67 2C75 FF28
HV 01F6
I 00CC-00CF 0128 012A 012C 012E 0130 0196-0197 01CF 0208 020A 026A 1D7B 1E2C 1E2E 1EC8
    1ECA 24BE A7FE FF29
IJ 0132
J 0134 0248 1D0A 24BF FF2A
K 0136 0198 01E8 1D0B 1E30 1E32 1E34 24C0 2C69 A740 A742 A744 FF2B
L 0139 013B 013D 013F 0141 023D 029F 1D0C 1E36 1E38 1E3A 1E3C 24C1 2C60 2C62 A746 A748
    A780 FF2C
LJ 01C7
LL 1EFA
Lj 01C8
M 019C 1D0D 1E3E 1E40 1E42 24C2 2C6E A7FD A7FF FF2D
N 00D1 0143 0145 0147 014A 019D 01F8 0220 0274 1D0E 1E44 1E46 1E48 1E4A 24C3 FF2E
NJ 01CA
Nj 01CB
O 00D2-00D5 00D8 014C 014E 0150 0186 019F-01A0 01D1 01EA 01EC 01FE 020C 020E 022A 022C
    022E 0230 1D0F-1D10 1E4C 1E4E 1E50 1E52 1ECC 1ECE 1ED0 1ED2 1ED4 1ED6 1ED8 1EDA 1EDC
    1EDE 1EE0 1EE2 24C4 A74A A74C FF2F
OE 00D6 0152 0276
OO A74E
OU 0222 1D15
P 01A4 1D18 1E54 1E56 24C5 2C63 A750 A752 A754 FF30
Q 024A 24C6 A756 A758 FF31
R 0154 0156 0158 0210 0212 024C 0280-0281 1D19-1D1A 1E58 1E5A 1E5C 1E5E 24C7 2C64 A75A
    A782 FF32
S 015A 015C 015E 0160 0218 1E60 1E62 1E64 1E66 1E68 24C8 A731 A785 FF33
SS 1E9E
T 0162 0164 0166 01AC 01AE 021A 023E 1D1B 1E6A 1E6C 1E6E 1E70 24C9 A786 FF34
TH 00DE A766
TZ A728
U 00D9-00DB 0168 016A 016C 016E 0170 0172 01AF 01D3 01D5 01D7 01D9 01DB 0214 0216 0244
    1D1C 1D7E 1E72 1E74 1E76 1E78 1E7A 1EE4 1EE6 1EE8 1EEA 1EEC 1EEE 1EF0 24CA FF35
UE 00DC
V 01B2 0245 1D20 1E7C 1E7E 1EFC 24CB A75E A768 FF36
VY A760
W 0174 01F7 1D21 1E80 1E82 1E84 1E86 1E88 24CC 2C72 FF37
X 1E8A 1E8C 24CD FF38
Y 00DD 0176 0178 01B3 0232 024E 028F 1E8E 1EF2 1EF4 1EF6 1EF8 1EFE 24CE FF39
Z 0179 017B 017D 01B5 021C 0224 1D22 1E90 1E92 1E94 24CF 2C6B A762 FF3A
[ 2045 2772 FF3B
\ FF3C
] 2046 2773 FF3D
^ 2038 FF3E
_ FF3F
a 00E0-00E3 00E5 0101 0103 0105 01CE 01DF 01E1 01FB 0201 0203 0227 0250 0259-025A 1D8F
    1D95 1E01 1E9A 1EA1 1EA3 1EA5 1EA7 1EA9 1EAB 1EAD 1EAF 1EB1 1EB3 1EB5 1EB7 2090 2094
    24D0 2C65 2C6F FF41
aa A733
ae 00E4 00E6 01E3 01FD 1D02
ao A735
au A737
av A739 A73B
ay A73D
b 0180 0183 0253 1D6C 1D80 1E03 1E05 1E07 24D1 FF42
c 00E7 0107 0109 010B 010D 0188 023C 0255 1E09 2184 24D2 A73E-A73F FF43
d 00F0 010F 0111 018C 0221 0256-0257 1D6D 1D81 1D91 1E0B 1E0D 1E0F 1E11 1E13 24D3 A77A
    FF44
db 0238
dz 01C6 01F3 02A3 02A5
e 00E8-00EB 0113 0115 0117 0119 011B 01DD 0205 0207 0229 0247 0258 025B-025E 029A 1D08
    1D92-1D94 1E15 1E17 1E19 1E1B 1E1D 1EB9 1EBB 1EBD 1EBF 1EC1 1EC3 1EC5 1EC7 2091 24D4
    2C78 FF45
f 0192 1D6E 1D82 1E1F 1E9B 24D5 A77C FF46
ff FB00
ffi FB03
ffl FB04
fi FB01
fl FB02
g 011D 011F 0121 0123 01F5 0260-0261 1D77 1D79 1D83 1E21 24D6 A77F FF47
h 0125 0127 021F 0265-0266 02AE-02AF 1E23 1E25 1E27 1E29 1E2B 1E96 24D7 2C68 2C76 FF48
hv 0195
i 00EC-00EF 0129 012B 012D 012F 0131 01D0 0209 020B 0268 1D09 1D62 1D7C 1D96 1E2D 1E2F
    1EC9 1ECB 2071 24D8 FF49
ij 0133
j 0135 01F0 0237 0249 025F 0284 029D 24D9 2C7C FF4A
k 0137 0199 01E9 029E 1D84 1E31 1E33 1E35 24DA 2C6A A741 A743 A745 FF4B
l 013A 013C 013E 0140 0142 019A 0234 026B-026D 1D85 1E37 1E39 1E3B 1E3D 24DB 2C61 A747
    A749 A781 FF4C
lj 01C9
ll 1EFB
ls 02AA
lz 02AB
m 026F-0271 1D6F 1D86 1E3F 1E41 1E43 24DC FF4D
n 00F1 0144 0146 0148-0149 014B 019E 01F9 0235 0272-0273 1D70 1D87 1E45 1E47 1E49 1E4B
    207F 24DD FF4E
nj 01CC
o 00F2-00F5 00F8 014D 014F 0151 01A1 01D2 01EB 01ED 01FF 020D 020F 022B 022D 022F 0231
    0254 0275 1D16-1D17 1D97 1E4D 1E4F 1E51 1E53 1ECD 1ECF 1ED1 1ED3 1ED5 1ED7 1ED9 1EDB
    1EDD 1EDF 1EE1 1EE3 2092 24DE 2C7A A74B A74D FF4F
oe 00F6 0153 1D14
oo A74F
ou 0223
p 01A5 1D71 1D7D 1D88 1E55 1E57 24DF A751 A753 A755 A7FC FF50
q 0138 024B 02A0 24E0 A757 A759 FF51
qp 0239
r 0155 0157 0159 0211 0213 024D 027C-027F 1D63 1D72-1D73 1D89 1E59 1E5B 1E5D 1E5F 24E1
    A75B A783 FF52
s 015B 015D 015F 0161 017F 0219 023F 0282 1D74 1D8A 1E61 1E63 1E65 1E67 1E69 1E9C-1E9D
    24E2 A784 FF53
ss 00DF
st FB06
t 0163 0165 0167 01AB 01AD 021B 0236 0287-0288 1D75 1E6B 1E6D 1E6F 1E71 1E97 24E3 2C66
    FF54
tc 02A8
th 00FE 1D7A A767
ts 02A6
tz A729
u 00F9-00FB 0169 016B 016D 016F 0171 0173 01B0 01D4 01D6 01D8 01DA 01DC 0215 0217 0289
    1D64 1D99 1E73 1E75 1E77 1E79 1E7B 1EE5 1EE7 1EE9 1EEB 1EED 1EEF 1EF1 24E4 FF55
ue 00FC 1D6B
v 028B-028C 1D65 1D8C 1E7D 1E7F 24E5 2C71 2C74 A75F FF56
vy A761
w 0175 01BF 028D 1E81 1E83 1E85 1E87 1E89 1E98 24E6 2C73 FF57
x 1D8D 1E8B 1E8D 2093 24E7 FF58
y 00FD 00FF 0177 01B4 0233 024F 028E 1E8F 1E99 1EF3 1EF5 1EF7 1EF9 1EFF 24E8 FF59
z 017A 017C 017E 01B6 021D 0225 0240 0290-0291 1D76 1D8E 1E91 1E93 1E95 24E9 2C6C A763
    FF5A
{ 2774 FF5B
} 2775 FF5D
~ 2053 FF5E
"""

# Romanisation of the hiragana U+3041 to U+3093: each row is its first code unit (hex)
# followed by the texts of the consecutive kana from there. Small kana give the text of
# their full-size form.
HIRAGANA_TO_ROMAJI = """
3041 a a i i u u e e o o
304B ka ga ki gi ku gu ke ge ko go
3055 sa za shi ji su zu se ze so zo
305F ta da chi ji tsu tsu zu te de to do
306A na ni nu ne no
306F ha ba pa hi bi pi fu bu pu he be pe ho bo po
307E ma mi mu me mo
3083 ya ya yu yu yo yo
3089 ra ri ru re ro
308E wa wa wi we wo n
"""

# The katakana U+30A1 to U+30F3 stand exactly 0x60 above their hiragana.
KATAKANA_OFFSET = 0x60

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "core" / "text" / "FoldingTables.cpp"
HEADER = ROOT / "core" / "text" / "FoldingTables.h"


def rows(text):
    """Joins continuation lines and yields each row as a list of fields."""
    joined = []
    for line in text.strip("\n").split("\n"):
        if line.startswith(" "):
            joined[-1] += " " + line.strip()
        else:
            joined.append(line)
    return [row.split() for row in joined]


def units(runs):
    for run in runs:
        first, _, last = run.partition("-")
        yield from range(int(first, 16), int(last or first, 16) + 1)


def ascii_folding():
    table = {}
    for output, *runs in rows(ASCII_FOLDING):
        assert all(0x20 < ord(c) < 0x7F for c in output), output
        assert 1 <= len(output) <= 4, output
        for unit in units(runs):
            assert 0x80 <= unit <= 0xFFFF, hex(unit)
            assert unit not in table, f"U+{unit:04X} is listed twice"
            table[unit] = output
    return sorted(table.items())


def hiragana_to_romaji():
    table = []
    for first, *texts in rows(HIRAGANA_TO_ROMAJI):
        start = int(first, 16)
        assert start == (table[-1][0] + 1 if table else 0x3041), first
        table += [(start + i, text) for i, text in enumerate(texts)]
    assert table[-1][0] == 0x3093
    return table


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def render(folding, romaji):
    out = [
        "// Generated from the folding and kana tables of the word comparison; do not edit by hand.",
        "// Sorted by code unit so that lookups can search by halves.",
        '#include "core/text/FoldingTables.h"',
        "",
        "namespace scrivora::text_tables {",
        "",
        "const AsciiFoldEntry kAsciiFolding[kAsciiFoldingSize] = {",
    ]
    out += [f"    {{0x{unit:04X}, {c_string(text)}}}," for unit, text in folding]
    out += ["};", "", "const KanaRomajiEntry kHiraganaToRomaji[kHiraganaToRomajiSize] = {"]
    out += [f"    {{0x{unit:04X}, {c_string(text)}}}," for unit, text in romaji]
    out += ["};", "", "const KanaPairEntry kKatakanaToHiragana[kKatakanaToHiraganaSize] = {"]
    out += [f"    {{0x{unit + KATAKANA_OFFSET:04X}, 0x{unit:04X}}}," for unit, _ in romaji]
    out += ["};", "", "}  // namespace scrivora::text_tables", ""]
    return "\n".join(out)


def check_sizes(folding, romaji):
    header = HEADER.read_text(encoding="utf-8")
    want = {"kAsciiFoldingSize": len(folding), "kHiraganaToRomajiSize": len(romaji),
            "kKatakanaToHiraganaSize": len(romaji)}
    for name, size in want.items():
        found = re.search(rf"{name} = (\d+);", header)
        if not found or int(found.group(1)) != size:
            sys.exit(f"{HEADER.name}: {name} must be {size}")


def main():
    folding, romaji = ascii_folding(), hiragana_to_romaji()
    check_sizes(folding, romaji)
    text = render(folding, romaji)
    if sys.argv[1:] == ["--check"]:
        if OUTPUT.read_text(encoding="utf-8") != text:
            sys.exit(f"{OUTPUT.relative_to(ROOT)} is out of date: run {sys.argv[0]}")
        return
    if sys.argv[1:]:
        sys.exit(f"usage: {sys.argv[0]} [--check]")
    OUTPUT.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
