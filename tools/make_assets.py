#!/usr/bin/env python3
"""Paints xiaomian's image assets.

Eight dish photographs, the program icon (an .ico of every size the desktops
ask for, the same sizes as .png files for the Linux icon theme, and a
scalable .svg drawn from the same shapes) and the hand cursor, written into
ui/assets/.  Everything is
drawn procedurally at SS times the final size and reduced, so edges come out
anti-aliased.  The random seeds are fixed, so a rerun reproduces the same files.

    /usr/bin/python3 tools/make_assets.py

Needs only python3, python3-numpy and python3-pil.
"""

import io
import math
import os
import struct
from collections import namedtuple

import numpy as np
from PIL import Image, ImageDraw

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "assets")
SS = 4      # supersampling factor
PAD = 8     # margin (output px) kept round cropped shapes for blur and shadow


def unit(v):
    v = np.asarray(v, np.float64)
    return v / np.linalg.norm(v)


LIGHT = unit((-0.5, -0.62, 0.6))          # key light from the upper left
HALFWAY = unit(LIGHT + np.array((0.0, 0.0, 1.0)))


def rgb(c):
    return np.asarray(c, np.float32) / 255.0


def lerp(a, b, t):
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


# ------------------------------------------------------------ raster helpers

def _along(ndim, axis, s):
    idx = [slice(None)] * ndim
    idx[axis] = s
    return tuple(idx)


def box_blur(a, r, axis):
    n = a.shape[axis]
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis)
    hi = c[_along(a.ndim, axis, slice(2 * r + 1, 2 * r + 1 + n))]
    lo = c[_along(a.ndim, axis, slice(0, n))]
    return (hi - lo) / (2 * r + 1)


def blur(a, sigma):
    """Near-gaussian blur (three box passes); sigma in internal pixels."""
    r = int(round(math.sqrt(sigma * sigma + 0.25) - 0.5))
    if r < 1:
        return a
    for axis in (0, 1):
        for _ in range(3):
            a = box_blur(a, r, axis)
    return a


def fbm(rng, n, cell, octaves, stretch=1.0):
    """Smooth fractal noise, n x n, zero mean and unit deviation.

    stretch > 1 elongates the features along x (wood grain)."""
    out = np.zeros((n, n), np.float32)
    amp = 1.0
    for _ in range(octaves):
        gy = max(2, int(n / cell) + 2)
        gx = max(2, int(n / (cell * stretch)) + 2)
        grid = rng.standard_normal((gy, gx)).astype(np.float32)
        up = Image.fromarray(grid, "F").resize((n, n), Image.BICUBIC)
        out += amp * np.asarray(up)
        amp *= 0.5
        cell /= 2.0
        if cell < 1.0:
            break
    out -= out.mean()
    return out / (out.std() + 1e-6)


def normals_from_height(h, height):
    gy, gx = np.gradient(h * height)
    nz = 1.0 / np.sqrt(1.0 + gx * gx + gy * gy)
    return -gx * nz, -gy * nz, nz


def shade_normals(nx, ny, nz, ambient, shine):
    """Diffuse factor (1.0 on a flat surface) and a specular term."""
    lam = np.clip(nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2], 0, None)
    shade = ambient + (1.0 - ambient) * lam / LIGHT[2]
    hv = np.clip(nx * HALFWAY[0] + ny * HALFWAY[1] + nz * HALFWAY[2], 0, 1)
    return shade.astype(np.float32), (hv ** shine).astype(np.float32)


# ------------------------------------------------------------------ geometry

def place(x, y, cx, cy, rot):
    c, s = math.cos(rot), math.sin(rot)
    return list(zip(cx + x * c - y * s, cy + x * s + y * c))


def ellipse(cx, cy, rx, ry, rot=0.0, wobble=None, n=48):
    t = np.linspace(0, 2 * np.pi, n, endpoint=False)
    k = 1.0 if wobble is None else wobble(t)
    return place(rx * np.cos(t) * k, ry * np.sin(t) * k, cx, cy, rot)


def superellipse(cx, cy, a, b, rot=0.0, p=4.0, wobble=None, n=64):
    """Rounded rectangle-ish outline: |x/a|^p + |y/b|^p = 1."""
    t = np.linspace(0, 2 * np.pi, n, endpoint=False)
    c, s = np.cos(t), np.sin(t)
    k = 1.0 if wobble is None else wobble(t)
    x = a * np.sign(c) * np.abs(c) ** (2 / p) * k
    y = b * np.sign(s) * np.abs(s) ** (2 / p) * k
    return place(x, y, cx, cy, rot)


def wobble(rng, amount, orders=(2, 3, 4, 5)):
    """Smooth random radius factor for organic outlines."""
    amps = [rng.uniform(0, amount) / o ** 0.6 for o in orders]
    phases = rng.uniform(0, 2 * np.pi, len(orders))

    def f(t):
        return 1.0 + sum(a * np.cos(o * t + p) for a, o, p in zip(amps, orders, phases))
    return f


def ruffled(rng, amount, frequency):
    """A wobble with a fine crinkle on top, for folded edges."""
    w = wobble(rng, amount)
    phase = rng.uniform(0, 2 * np.pi)
    return lambda t: w(t) + amount * 0.4 * np.sin(frequency * t + phase)


def lobed(rng):
    """Three rounded lobes with a scalloped rim: a coriander leaflet."""
    phase = rng.uniform(0, 2 * np.pi)
    return lambda t: 0.5 + 0.5 * np.abs(np.cos(1.5 * t + phase)) + 0.06 * np.sin(9 * t)


def chip(rng, cx, cy, r, corners, inner=0.55):
    """Angular fragment such as a crushed peanut or a chilli flake."""
    t = np.sort(rng.uniform(0, 2 * np.pi, corners))
    k = rng.uniform(inner, 1.0, corners) * r
    return list(zip(cx + k * np.cos(t), cy + k * np.sin(t)))


def chunk(rng, cx, cy, r, faces, squash=1.0, rot=0.0):
    """A cut block of meat: a few roughly even, slightly uneven faces."""
    step = 2 * np.pi / faces
    t = np.arange(faces) * step + rng.uniform(-0.3, 0.3, faces) * step
    k = rng.uniform(0.85, 1.0, faces) * r
    return place(k * np.cos(t), k * np.sin(t) * squash, cx, cy, rot)


def scatter(rng, n, at):
    """n points spread evenly over an annular sector (cx, cy, r0, r1, a0, a1)."""
    cx, cy, r0, r1, a0, a1 = at
    a = np.radians(rng.uniform(a0, a1, n))
    r = np.sqrt(rng.uniform(r0 * r0, r1 * r1, n))
    return list(zip(cx + r * np.cos(a), cy + r * np.sin(a)))


def spread(rng, n, at, gap, tries=60):
    """Like scatter, but keeps big pieces apart so each reads on its own."""
    placed = []
    for _ in range(n):
        for _ in range(tries):
            (x, y), = scatter(rng, 1, at)
            if all(math.hypot(x - px, y - py) >= gap for px, py in placed):
                placed.append((x, y))
                break
    return placed


def polyline(x0, y0, angle, length, step, bend=0.0, wave=0.0, wavelength=20.0, phase=0.0):
    """Points along a gently bending, waving path."""
    steps = max(2, int(length / step))
    pts = [(x0, y0)]
    x, y = x0, y0
    k = 2 * math.pi / wavelength
    for i in range(steps):
        s = i * step
        heading = angle + bend * (i / steps - 0.5) + math.atan(wave * k * math.cos(k * s + phase))
        x += step * math.cos(heading)
        y += step * math.sin(heading)
        pts.append((x, y))
    return pts


# -------------------------------------------------------------------- canvas

Mask = namedtuple("Mask", "a sl")


class Canvas:
    """Premultiplied RGBA surface painted at SS times the output size.

    Coordinates passed in are output pixels; the canvas scales them."""

    def __init__(self, size, seed, opaque=True):
        self.size = size
        n = self.n = size * SS
        self.rng = np.random.default_rng(seed)
        self.rgb = np.zeros((n, n, 3), np.float32)
        self.alpha = np.full((n, n), 1.0 if opaque else 0.0, np.float32)
        grid = (np.arange(n, dtype=np.float32) + 0.5) / SS
        self.x, self.y = np.meshgrid(grid, grid)
        self.grain = fbm(self.rng, n, 1.5 * SS, 2)     # fine surface texture
        self.cloud = fbm(self.rng, n, 40.0 * SS, 4)    # broad tonal drift
        self.full = (slice(None), slice(None))

    def dist(self, cx, cy):
        return np.hypot(self.x - cx, self.y - cy)

    @staticmethod
    def disc(d, r):
        """Anti-aliased coverage inside radius r, from distances d."""
        return np.clip((r - d) * SS + 0.5, 0.0, 1.0)

    @staticmethod
    def ring(d, r, half_width):
        return np.clip((half_width - np.abs(d - r)) * SS + 0.5, 0.0, 1.0)

    def colour(self, c, sl):
        """A 0-255 tuple, or an array already in 0-1 (canvas-sized ones are cut
        down to sl)."""
        if isinstance(c, np.ndarray):
            return c[sl] if c.shape[:2] == (self.n, self.n) else c
        return rgb(c)

    def over(self, colour, alpha, sl=None):
        sl = self.full if sl is None else sl
        col = self.colour(colour, sl)
        a = alpha[..., None]
        self.rgb[sl] = self.rgb[sl] * (1 - a) + col * a
        self.alpha[sl] = self.alpha[sl] * (1 - alpha) + alpha

    def mask(self, fill=(), holes=(), lines=(), width=1.0, region=None):
        """Rasterises polygons (minus holes) and round-capped polylines,
        cropped to what was drawn (plus PAD) or to a given region."""
        img = Image.new("L", (self.n, self.n), 0)
        draw = ImageDraw.Draw(img)
        for poly in fill:
            draw.polygon([(x * SS, y * SS) for x, y in poly], fill=255)
        for poly in holes:
            draw.polygon([(x * SS, y * SS) for x, y in poly], fill=0)
        w = max(1, int(round(width * SS)))
        for line in lines:
            pts = [(x * SS, y * SS) for x, y in line]
            draw.line(pts, fill=255, width=w, joint="curve")
            for x, y in (pts[0], pts[-1]):
                draw.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=255)
        if region is not None:
            return Mask(np.asarray(img, np.float32)[region] / 255.0, region)
        box = img.getbbox()
        if box is None:
            return None
        p = PAD * SS
        x0, y0 = max(0, box[0] - p), max(0, box[1] - p)
        x1, y1 = min(self.n, box[2] + p), min(self.n, box[3] + p)
        a = np.asarray(img.crop((x0, y0, x1, y1)), np.float32) / 255.0
        return Mask(a, (slice(y0, y1), slice(x0, x1)))

    def field(self, value, sl):
        return value[sl] if isinstance(value, np.ndarray) else value

    def shadow(self, a, sl, strength, soft=1.1, offset=(0.8, 1.1)):
        s = blur(a, soft * SS)
        s = np.roll(s, (int(round(offset[1] * SS)), int(round(offset[0] * SS))), (0, 1))
        self.over((0, 0, 0), np.clip(s * strength, 0, 1), sl)

    def blob(self, m, colour, relief=1.0, gloss=0.3, shine=40,
             ambient=0.45, shadow=0.35, texture=0.06, opacity=1.0):
        """Paints a mask as a lit, slightly raised object with a soft shadow.

        relief (output px) is how far in from the outline the surface keeps
        rounding; a relief near the piece's radius makes it a dome."""
        if m is None:
            return
        a = m.a * self.field(opacity, m.sl)
        if shadow:
            self.shadow(a, m.sl, shadow)
        h = blur(m.a, relief * SS)
        normals = normals_from_height(h, relief * SS * 2.2)
        shade, highlight = shade_normals(*normals, ambient, shine)
        col = self.colour(colour, m.sl) * (1 + texture * self.grain[m.sl])[..., None]
        col = col * shade[..., None] + (gloss * highlight)[..., None]
        self.over(np.clip(col, 0, 1), a, m.sl)

    def tint(self, m, colour, strength):
        """Flat overlay clipped to a mask: veins, fibres, skins."""
        if m is not None:
            self.over(colour, m.a * self.field(strength, m.sl), m.sl)

    def image(self, cutout=None, size=None):
        """Reduces to output size (or another size); optional alpha cut-out at
        that size."""
        size = size or self.size

        def down(ch):
            img = Image.fromarray(np.ascontiguousarray(ch, np.float32), "F")
            return np.asarray(img.resize((size, size), Image.LANCZOS))
        a = np.clip(down(self.alpha), 0, 1)
        col = np.dstack([np.clip(down(self.rgb[..., i]), 0, 1) for i in range(3)])
        if cutout is not None:
            a = a * cutout
            col = col * cutout[..., None]
        col = np.where(a[..., None] > 1e-4, col / np.maximum(a, 1e-4)[..., None], 0)
        out = np.dstack([np.clip(col, 0, 1), a])
        return Image.fromarray(np.round(out * 255).astype(np.uint8), "RGBA")


def rounded_square_sdf(size, half, radius):
    """Signed distance (px, negative inside) to a centred rounded square."""
    c = np.abs(np.arange(size, dtype=np.float32) + 0.5 - size / 2.0)
    qx, qy = np.meshgrid(c - (half - radius), c - (half - radius))
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    return outside + np.minimum(np.maximum(qx, qy), 0) - radius


# -------------------------------------------------------------- table tops

def table_wood(cv, dark, light, plank=64.0):
    y = cv.y
    idx = np.floor(y / plank)
    tone = cv.rng.uniform(0.88, 1.08, 16)[idx.astype(int) % 16]
    grain = fbm(cv.rng, cv.n, 30.0 * SS, 4, stretch=6.0)
    warp = grain * 7.0 + idx * 37.0
    rings = 0.5 + 0.5 * np.sin((y + warp) * 2 * np.pi / 7.0)
    fibre = 0.5 + 0.5 * np.sin((y + warp * 1.3 + 0.8 * cv.grain) * 2 * np.pi / 1.6)
    t = 0.6 * rings ** 3 + 0.25 * fibre + 0.15 * (0.5 + 0.2 * cv.cloud)
    col = lerp(rgb(dark), rgb(light), t[..., None]) * tone[..., None]
    seam = np.abs(y - np.round(y / plank) * plank)
    col *= (1 - 0.55 * np.clip(1.2 - seam, 0, 1))[..., None]
    return col


def table_bamboo(cv, colour, slat=11.0):
    x, y = cv.x, cv.y
    idx = np.floor(x / slat).astype(int)
    u = x / slat - idx
    bulge = np.sin(u * np.pi) ** 0.4
    offs = cv.rng.uniform(0, 80, 64)[idx % 64]
    node = np.exp(-(((y + offs) % 80.0) - 40.0) ** 2 / 2.0)
    streak = 1 + 0.05 * np.sin(x * 9.1 + np.sin(y * 0.07) * 2)
    tone = cv.rng.uniform(0.9, 1.06, 64)[idx % 64]
    shade = (0.62 + 0.38 * bulge) * (1 - 0.25 * node) * streak * tone
    return rgb(colour) * shade[..., None]


def table_slate(cv, colour):
    speck = smoothstep(1.6, 2.6, cv.grain) * 0.12
    shade = 1 + 0.1 * cv.cloud + 0.05 * cv.grain + speck
    return rgb(colour) * shade[..., None]


def table_marble(cv, base, vein):
    x, y = cv.x, cv.y
    v1 = np.abs(np.sin((x * 0.8 + y * 0.5) / 16.0 + cv.cloud * 2.2))
    v2 = np.abs(np.sin((x * 0.3 - y * 0.9) / 9.0 + cv.cloud * 3.1 + 1.0))
    veins = 0.7 * (1 - v1) ** 14 + 0.35 * (1 - v2) ** 24
    col = lerp(rgb(base), rgb(vein), np.clip(veins, 0, 1)[..., None])
    return col * (1 + 0.025 * cv.cloud + 0.015 * cv.grain)[..., None]


def table_check(cv, colour, cell=12.0):
    x, y = cv.x, cv.y
    sx = (np.floor(x / cell) % 2 == 0).astype(np.float32)
    sy = (np.floor(y / cell) % 2 == 0).astype(np.float32)
    weight = (0.45 * sx + 0.45 * sy)[..., None]
    col = lerp(rgb((246, 244, 238)), rgb(colour), weight)
    weave = 1 + 0.05 * np.sin(x * np.pi) * np.sin(y * np.pi) + 0.06 * cv.cloud
    return col * weave[..., None]


def table_linen(cv, colour):
    x, y = cv.x, cv.y
    threads = 1 + 0.045 * np.sin(x * 2.9 + cv.grain) + 0.045 * np.sin(y * 3.3 + cv.grain)
    return rgb(colour) * (threads + 0.07 * cv.cloud)[..., None]


TABLES = {
    "wood": table_wood, "bamboo": table_bamboo, "slate": table_slate,
    "marble": table_marble, "check": table_check, "linen": table_linen,
}


def paint_table(cv, kind, **kw):
    col = TABLES[kind](cv, **kw)
    r = cv.dist(cv.size / 2, cv.size / 2) / (cv.size * 0.75)
    cv.rgb[:] = np.clip(col * (1 - 0.35 * r * r)[..., None], 0, 1)


# ---------------------------------------------------------------- the bowl

Bowl = namedtuple("Bowl", "cx cy R Ri Rb")


def bowl_albedo(cv, b, d, phi, style):
    glaze = rgb(style["glaze"])
    col = np.empty(d.shape + (3,), np.float32)
    col[:] = glaze
    deco = style["deco"]
    ink = rgb(style.get("ink", (0, 0, 0)))
    if deco in ("lines", "dots"):
        for r, w in style["rings"]:
            col = lerp(col, ink, cv.ring(d, r, w)[..., None])
    if deco == "dots":
        # a repeat of blue dots round the rim, with pairs of small ones between
        n = style["repeat"]
        mid = (b.R + b.Ri) / 2
        s = (phi * n / (2 * np.pi)) % 1.0
        along = (s - 0.5) * 2 * np.pi * mid / n
        big = np.clip((1.8 - np.hypot(along, d - mid)) * SS + 0.5, 0, 1)
        s2 = (phi * n / (2 * np.pi) + 0.5) % 1.0
        along2 = (s2 - 0.5) * 2 * np.pi * mid / n
        small = np.clip((0.7 - np.hypot(along2, np.abs(d - mid) - 1.3)) * SS + 0.5, 0, 1)
        col = lerp(col, ink, np.maximum(big, small)[..., None])
    elif deco == "band":
        band = np.clip((np.minimum(d - b.Ri - 1.0, b.R - 1.0 - d)) * SS + 0.5, 0, 1)
        col = lerp(col, ink, band[..., None])
        gold = rgb(style["trim"])
        for r in (b.Ri - 2.5, b.R - 0.5):
            col = lerp(col, gold, cv.ring(d, r, 0.5)[..., None])
    elif deco == "speckle":
        lip = np.exp(-((d - (b.R + b.Ri) / 2 - 1.0) / 1.6) ** 2)
        col = lerp(col, rgb(style["lip"]), (0.8 * lip)[..., None])
        speck = smoothstep(1.9, 2.4, cv.grain)
        col *= (1 - 0.45 * speck)[..., None]
        col *= (1 + 0.08 * cv.cloud)[..., None]
    elif deco == "crackle":
        crack = np.clip(1 - np.abs(fbm(cv.rng, cv.n, 10.0 * SS, 2)) * 7, 0, 1) ** 3
        col *= (1 - 0.12 * crack)[..., None]
        col *= (1 + 0.04 * cv.cloud)[..., None]
    elif deco == "hare":
        # fine radial streaks of the tenmoku-style glaze, rusty at the lip
        streak = sum(np.sin(phi * f + p) for f, p in
                     zip(cv.rng.integers(90, 400, 6), cv.rng.uniform(0, 6.3, 6))) / 6
        col = lerp(col, rgb(style["streak"]), np.clip(0.5 + streak, 0, 1)[..., None] * 0.5)
        lip = np.exp(-((d - (b.R + b.Ri) / 2 - 1.0) / 1.8) ** 2)
        col = lerp(col, rgb(style["lip"]), (0.85 * lip)[..., None])
    return col


def paint_bowl(cv, b, style):
    d = cv.dist(b.cx, b.cy)
    ux, uy = (cv.x - b.cx) / np.maximum(d, 1e-3), (cv.y - b.cy) / np.maximum(d, 1e-3)
    phi = np.arctan2(cv.y - b.cy, cv.x - b.cx)

    # shadow on the table: a wide soft one and a tight contact one
    for off, soft, strength in ((5.0, 6.0, 0.55), (1.5, 1.5, 0.45)):
        s = blur(cv.disc(cv.dist(b.cx + off * 0.8, b.cy + off), b.R), soft * SS)
        cv.over((0, 0, 0), s * strength)

    # normals: a rounded lip, a wall curving down to a flat bottom
    t = np.clip((d - b.Ri) / (b.R - b.Ri), 0, 1)
    w = np.clip((b.Ri - d) / (b.Ri - b.Rb), 0, 1)
    nr = np.where(d >= b.Ri, (t - 0.45) * 1.7,
                  np.where(d >= b.Rb, -(0.85 - 0.7 * w), 0.0))
    nr = np.clip(nr, -0.95, 0.95)
    nz = np.sqrt(1 - nr * nr)
    shade, highlight = shade_normals(nr * ux, nr * uy, nz, style.get("ambient", 0.5), 60)
    _, sheen = shade_normals(nr * ux, nr * uy, nz, 0.5, 8)
    gloss = style.get("gloss", 0.7)
    col = bowl_albedo(cv, b, d, phi, style) * shade[..., None]
    col += (gloss * highlight + 0.12 * gloss * sheen)[..., None]
    # the rim's outer edge reads better with a faint dark line
    col *= (1 - 0.35 * cv.ring(d, b.R - 0.3, 0.4))[..., None]
    cv.over(np.clip(col, 0, 1), cv.disc(d, b.R))


def inner_shadow(cv, b, strength=0.4):
    """The bowl's near wall shades the contents on the lit side."""
    d = cv.dist(b.cx, b.cy)
    lit = blur(cv.disc(cv.dist(b.cx + 2.5, b.cy + 3.2), b.Rb), 1.5 * SS)
    cv.over((0, 0, 0), (1 - lit) * cv.disc(d, b.Rb + 0.5) * strength)


# ---------------------------------------------------------------- the broth

def paint_broth(cv, b, base, deep, oil, opacity=0.9, drops=40, sheen=0.3):
    rng = cv.rng
    d = cv.dist(b.cx, b.cy)
    inside = cv.disc(d, b.Rb + 0.5)
    rad = np.clip(d / b.Rb, 0, 1) ** 2
    col = lerp(rgb(base), rgb(deep), (0.7 * rad + 0.12 * cv.cloud)[..., None])
    # floating chilli oil gathers in irregular patches
    patches = smoothstep(-0.5, 1.8, fbm(rng, cv.n, 30.0 * SS, 3))
    col = lerp(col, rgb(oil), (0.35 * patches)[..., None])
    cv.over(np.clip(col, 0, 1), inside * opacity)

    # the light source mirrored in the surface, broken up by ripples
    dx, dy = cv.x - (b.cx - 0.32 * b.Rb), cv.y - (b.cy - 0.38 * b.Rb)
    c, s = math.cos(-0.6), math.sin(-0.6)
    ex, ey = (dx * c - dy * s) / (0.42 * b.Rb), (dx * s + dy * c) / (0.2 * b.Rb)
    glint = smoothstep(1.0, 0.2, np.hypot(ex, ey))
    ripple = 0.55 + 0.45 * np.sin(cv.x * 0.9 + cv.y * 0.5 + 3 * cv.cloud)
    cv.over((255, 246, 225), glint * ripple * inside * sheen)

    for x, y in scatter(rng, drops, (b.cx, b.cy, 0, b.Rb - 4, 0, 360)):
        r = rng.uniform(0.7, 3.4) if rng.random() < 0.8 else rng.uniform(3.5, 6.0)
        m = cv.mask(fill=[ellipse(x, y, r, r * rng.uniform(0.8, 1.0), rng.uniform(0, 3))])
        cv.blob(m, oil, relief=max(0.5, r * 0.45), gloss=0.85, shine=50,
                ambient=0.7, shadow=0.0, texture=0.0, opacity=0.55)
    # meniscus where the broth meets the glaze
    cv.over((255, 230, 200), cv.ring(d, b.Rb - 0.4, 0.35) * 0.35)


# --------------------------------------------------------------- noodles

def flow_strand(field, heap, angle, swirl, x, y, length, step=1.5):
    """Follows the flow field both ways from (x, y); neighbouring strands run
    side by side, so the noodles lie in combed bundles, not a scribble."""
    hx, hy, hr = heap
    res = field.shape[0]

    def heading(px, py):
        i = min(res - 1, max(0, int(py)))
        j = min(res - 1, max(0, int(px)))
        return angle + swirl * field[i, j]
    halves = []
    for sign in (1, -1):
        px, py, pts = x, y, []
        for _ in range(int(length / 2 / step)):
            a = heading(px, py)
            px, py = px + sign * step * math.cos(a), py + sign * step * math.sin(a)
            pts.append((px, py))
            if math.hypot(px - hx, py - hy) > hr * 1.08:
                break
        halves.append(pts)
    return halves[1][::-1] + [(x, y)] + halves[0]


def ripple(pts, amplitude, wavelength, phase, step=1.5):
    """Small sideways waves along a path of evenly spaced points: the crimp
    of fresh noodles."""
    out = []
    k = 2 * math.pi / wavelength
    for i, (x, y) in enumerate(pts):
        p, q = pts[max(0, i - 1)], pts[min(len(pts) - 1, i + 1)]
        dx, dy = q[0] - p[0], q[1] - p[1]
        norm = math.hypot(dx, dy) or 1.0
        o = amplitude * math.sin(k * i * step + phase)
        out.append((x - dy / norm * o, y + dx / norm * o))
    return out


def paint_noodles(cv, b, colour, count, width, heap, angle=0.0, layers=3,
                  swirl=1.1, wave=0.5, wavelength=14.0, coat=None, coat_amount=0.0,
                  opacity=1.0, gloss=0.35, sink=0.35, broth=None, shadow=0.5,
                  ambient=0.4):
    """Bundles of strands, fading into the broth towards the heap's edge.

    heap = (cx, cy, r).  sink = how much of the radius is submerged; the
    submerged ends take on the broth's colour rather than thinning out."""
    rng = cv.rng
    hx, hy, hr = heap
    dh = cv.dist(hx, hy) + 5.0 * cv.cloud
    depth = smoothstep(hr, hr * (1 - sink), dh) if sink > 0 else np.ones_like(dh)
    alpha = np.clip(depth * 3.0, 0, 1) * cv.disc(cv.dist(b.cx, b.cy), b.Rb - 0.5) * opacity
    per_layer = max(1, count // layers)
    for layer in range(layers):
        field = fbm(rng, cv.size, 60.0, 2)
        base = angle + layer * math.radians(70)
        for x, y in scatter(rng, per_layer, (hx, hy, 0, hr, 0, 360)):
            pts = flow_strand(field, heap, base, swirl, x, y,
                              rng.uniform(1.2, 2.4) * hr)
            if len(pts) < 4:
                continue
            pts = ripple(pts, wave * rng.uniform(0.3, 1.0),
                         wavelength * rng.uniform(0.7, 1.3), rng.uniform(0, 2 * np.pi))
            col = rgb(colour) * rng.uniform(0.9, 1.05)
            if coat is not None:
                col = lerp(col, rgb(coat), rng.uniform(0, coat_amount))
            wd = width * rng.uniform(0.9, 1.1)
            m = cv.mask(lines=[pts], width=wd)
            if m is None:
                continue
            col = np.clip(col, 0, 1)
            if broth is not None:
                col = lerp(rgb(broth), col, depth[m.sl][..., None] ** 0.7)
            cv.blob(m, col, relief=wd * 0.4, gloss=gloss, shine=35, ambient=ambient,
                    shadow=shadow, texture=0.04, opacity=alpha)


# --------------------------------------------------------------- toppings
#
# Each topping takes the canvas, where to put itself (an annular sector
# cx, cy, r0, r1, a0, a1 in degrees) and a count.

def top_peas(cv, at, n, colour=(214, 168, 66)):
    rng = cv.rng
    # cooked yellow peas are soft; some have collapsed into a paste
    for x, y in scatter(rng, max(2, n // 8), at):
        r = rng.uniform(6.0, 10.0)
        m = cv.mask(fill=[ellipse(x, y, r, r * 0.8, rng.uniform(0, 3), wobble(rng, 0.25))])
        cv.blob(m, tuple(np.array(colour) * 0.92), relief=1.8, gloss=0.2, texture=0.15)
    for x, y in scatter(rng, n, at):
        r = rng.uniform(3.0, 3.8)
        m = cv.mask(fill=[ellipse(x, y, r, r * rng.uniform(0.8, 1.0), rng.uniform(0, 3),
                                  wobble(rng, 0.08))])
        c = np.array(colour) * rng.uniform(0.9, 1.07)
        cv.blob(m, tuple(np.clip(c, 0, 255)), relief=r * 0.55, gloss=0.35, shine=30,
                texture=0.05)


def top_mince(cv, at, n, colour=(124, 60, 30), sauce=(110, 40, 18)):
    rng = cv.rng
    cx, cy, r0, r1, a0, a1 = at
    for x, y in scatter(rng, 6, (cx, cy, r0, max(r0, r1 * 0.6), a0, a1)):
        r = r1 * rng.uniform(0.45, 0.6)
        m = cv.mask(fill=[ellipse(x, y, r, r * 0.85, rng.uniform(0, 3), wobble(rng, 0.3))])
        cv.blob(m, sauce, relief=2.5, gloss=0.55, shine=30, texture=0.1)
    for x, y in scatter(rng, n, at):
        r = rng.uniform(1.2, 3.0) if rng.random() < 0.7 else rng.uniform(0.6, 1.2)
        m = cv.mask(fill=[chip(rng, x, y, r * 1.25, rng.integers(5, 9))])
        c = np.array(colour) * rng.uniform(0.7, 1.25)
        if rng.random() < 0.12:
            c = np.array((176, 120, 76))      # a fleck of rendered fat
        cv.blob(m, tuple(np.clip(c, 0, 255)), relief=0.7, gloss=0.6, shine=25,
                shadow=0.45, texture=0.15)


def fibres(cv, m, x, y, angle, spacing, colour, strength):
    """Parallel dark lines clipped to a piece: the grain of braised meat."""
    lines = []
    for k in range(-10, 11):
        ox, oy = -math.sin(angle) * k * spacing, math.cos(angle) * k * spacing
        lines.append(polyline(x + ox - math.cos(angle) * 22, y + oy - math.sin(angle) * 22,
                              angle, 44, 2.0, wave=0.4, wavelength=9, phase=k))
    f = cv.mask(lines=lines, width=0.45, region=m.sl)
    # kept off the very edge, where the piece curves away
    cv.tint(Mask(f.a * blur(m.a, SS * 0.8) ** 2, m.sl), colour, strength)


def paint_block(cv, footprint, colour, inset=0.8, lift=(-1.3, -1.7), gloss=0.55):
    """A chunky piece seen from above: darker sides round a lit top face.

    Returns the top face's mask, for surface detail."""
    c = np.asarray(colour, np.float64)
    cv.blob(cv.mask(fill=[footprint]), tuple(c * 0.62), relief=1.0, gloss=0.25,
            shine=20, shadow=0.6, texture=0.12)
    pts = np.asarray(footprint)
    mid = pts.mean(axis=0)
    top = [tuple(p) for p in mid + (pts - mid) * inset + np.asarray(lift)]
    m = cv.mask(fill=[top])
    cv.blob(m, tuple(c), relief=1.4, gloss=gloss, shine=25, ambient=0.55,
            shadow=0.0, texture=0.14)
    return m


def top_beef(cv, at, n, colour=(128, 60, 34)):
    """Braised beef brisket: brown blocks, fibrous, some with glassy tendon."""
    rng = cv.rng
    for x, y in spread(rng, n, at, 16.0):
        a = rng.uniform(0, np.pi)
        r = rng.uniform(12.5, 15.0)
        c = np.array(colour) * rng.uniform(0.85, 1.12)
        foot = chunk(rng, x, y, r, rng.integers(5, 8), rng.uniform(0.7, 0.9), a)
        m = paint_block(cv, foot, c)
        cv.tint(m, (80, 30, 14), np.clip(0.6 * cv.cloud, 0, 0.4))
        fibres(cv, m, x, y, a, 2.0, (58, 20, 8), 0.45)
        if rng.random() < 0.6:
            t = cv.mask(fill=[ellipse(x + rng.uniform(-3, 3), y + rng.uniform(-3, 3),
                                      r * 0.5, r * 0.28, a + 1.2, wobble(rng, 0.3))])
            cv.blob(t, (190, 124, 72), relief=1.5, gloss=0.8, shadow=0.0,
                    texture=0.1, opacity=0.5)


def leaf_outline(x, y, length, width, angle, curl, ruffle=0.0):
    """A rounded, spoon-shaped leaf blade growing from (x, y)."""
    t = np.linspace(0, 1, 40)
    half = width * np.sqrt(np.sin(np.pi * t ** 0.85)) * (1 - 0.15 * t)
    half *= 1 + ruffle * np.sin(t * 29.0)
    spine = curl * np.sin(np.pi * t) * width
    xs = np.concatenate([t * length, (t * length)[::-1]])
    ys = np.concatenate([spine + half, (spine - half)[::-1]])
    return place(xs, ys, x, y, angle)


def top_greens(cv, at, n, colour=(52, 122, 36), stalk=(190, 214, 136), angle=-2.4):
    """Blanched leafy greens fanned out, leaves pointing roughly at angle."""
    rng = cv.rng
    for i, (x, y) in enumerate(spread(rng, n, at, 9.0)):
        a = angle + (i - (n - 1) / 2) * 0.8 + rng.normal(0, 0.15)
        L, W = rng.uniform(30, 38), rng.uniform(10.0, 13.0)
        curl = rng.uniform(-0.3, 0.3)
        st = cv.mask(lines=[polyline(x + math.cos(a) * 8, y + math.sin(a) * 8, a + math.pi,
                                     rng.uniform(18, 24), 1.0)],
                     width=rng.uniform(4.5, 6.0))
        cv.blob(st, stalk, relief=1.1, gloss=0.5, shadow=0.4)
        m = cv.mask(fill=[leaf_outline(x, y, L, W, a, curl, rng.uniform(0.02, 0.06))])
        c = np.array(colour) * rng.uniform(0.85, 1.15)
        cv.blob(m, tuple(np.clip(c, 0, 255)), relief=1.4, gloss=0.45, shine=30,
                shadow=0.45, texture=0.1)
        rib = [(x + math.cos(a) * s * L, y + math.sin(a) * s * L) for s in np.linspace(0, 0.85, 8)]
        cv.tint(cv.mask(lines=[rib], width=0.9), (170, 215, 120), 0.6)
        for s in (0.3, 0.5, 0.7):
            for side in (-1, 1):
                bx, by = x + math.cos(a) * s * L, y + math.sin(a) * s * L
                va = a + side * 0.9
                cv.tint(cv.mask(lines=[[(bx, by), (bx + math.cos(va) * W * 0.7,
                                                   by + math.sin(va) * W * 0.7)]],
                                width=0.45), (40, 95, 30), 0.35)


def top_peanuts(cv, at, n, colour=(186, 122, 54)):
    """Crushed roast peanuts: golden outsides, pale insides, bits of skin."""
    rng = cv.rng
    palette = [colour, (232, 196, 132), (132, 56, 32)]
    for x, y in scatter(rng, n, at):
        c = palette[rng.choice(3, p=[0.4, 0.45, 0.15])]
        m = cv.mask(fill=[chunk(rng, x, y, rng.uniform(3.0, 4.6), rng.integers(4, 7),
                                rng.uniform(0.6, 1.0), rng.uniform(0, 3))])
        cv.blob(m, c, relief=0.8, gloss=0.3, ambient=0.6, shadow=0.6, texture=0.15)


def top_whole_peanuts(cv, at, n, colour=(214, 164, 100), skin=(148, 56, 36)):
    rng = cv.rng
    for x, y in scatter(rng, n, at):
        r = rng.uniform(3.5, 4.1)
        c = colour if rng.random() < 0.25 else skin
        m = cv.mask(fill=[ellipse(x, y, r * 1.35, r, rng.uniform(0, 3), wobble(rng, 0.08))])
        cv.blob(m, c, relief=r * 0.55, gloss=0.45, shine=30, shadow=0.5, texture=0.1)


def top_soybeans(cv, at, n, colour=(178, 118, 48)):
    rng = cv.rng
    for x, y in scatter(rng, n, at):
        r = rng.uniform(3.0, 3.5)
        a = rng.uniform(0, 3)
        m = cv.mask(fill=[ellipse(x, y, r * 1.15, r, a, wobble(rng, 0.06))])
        cv.blob(m, colour, relief=r * 0.55, gloss=0.4, shadow=0.5, texture=0.08)
        if rng.random() < 0.5:
            dx, dy = math.sin(a) * r, math.cos(a) * r
            seam = [(x - dx, y + dy), (x + dx, y - dy)]
            cv.tint(cv.mask(lines=[seam], width=0.5), (120, 70, 30), 0.5)


def top_scallions(cv, at, n, green=(96, 170, 58), pale=(206, 226, 160)):
    rng = cv.rng
    for x, y in scatter(rng, n, at):
        r = rng.uniform(2.0, 3.0)
        sq, a = rng.uniform(0.55, 1.0), rng.uniform(0, 3)
        c = pale if rng.random() < 0.22 else tuple(np.array(green) * rng.uniform(0.85, 1.15))
        m = cv.mask(fill=[ellipse(x, y, r, r * sq, a, n=20)],
                    holes=[ellipse(x, y, r * 0.55, r * sq * 0.5, a, n=16)])
        cv.blob(m, c, relief=0.5, gloss=0.45, shadow=0.35, texture=0.05)


def top_coriander(cv, at, n, colour=(74, 152, 52)):
    rng = cv.rng
    for x, y in scatter(rng, n, at):
        a = rng.uniform(0, 2 * np.pi)
        stem = polyline(x, y, a, rng.uniform(7, 12), 1.0, bend=rng.normal(0, 0.8))
        cv.blob(cv.mask(lines=[stem], width=0.8), (140, 182, 92), relief=0.4,
                gloss=0.3, shadow=0.3)
        ex, ey = stem[-1]
        for k in range(rng.integers(2, 4)):
            la = a + rng.uniform(-1.3, 1.3)
            r = rng.uniform(3.4, 4.4)
            lx, ly = ex + math.cos(la) * r * 0.9, ey + math.sin(la) * r * 0.9
            m = cv.mask(fill=[ellipse(lx, ly, r, r * 0.9, la, lobed(rng), n=72)])
            c = np.array(colour) * rng.uniform(0.85, 1.15)
            cv.blob(m, tuple(np.clip(c, 0, 255)), relief=0.35, gloss=0.25, shadow=0.35)


def top_ribs(cv, at, n, colour=(150, 66, 30), bone=(236, 222, 196)):
    """Chopped spare-rib segments, glazed, the cut bone showing at one end."""
    rng = cv.rng
    for x, y in spread(rng, n, at, 19.0):
        a = rng.uniform(0, np.pi)
        L, W = rng.uniform(13.0, 16.0), rng.uniform(8.5, 10.5)
        c = np.array(colour) * rng.uniform(0.85, 1.12)
        foot = superellipse(x, y, L, W, a, 3.0, wobble(rng, 0.12), n=40)
        m = paint_block(cv, foot, c, inset=0.82, gloss=0.75)
        fibres(cv, m, x, y, a, 2.2, (70, 24, 10), 0.3)
        cv.tint(m, (70, 24, 8), np.clip(cv.cloud * 0.4, 0, 0.35))
        # the sawn bone at one end: an ivory rim round pinkish marrow
        end = rng.choice([-1, 1])
        bx, by = x + math.cos(a) * (L - 2.5) * end, y + math.sin(a) * (L - 2.5) * end
        bm = cv.mask(fill=[ellipse(bx, by, 2.4, W * 0.55, a, wobble(rng, 0.1))])
        cv.blob(bm, bone, relief=0.7, gloss=0.3, shadow=0.3, texture=0.2)
        marrow = cv.mask(fill=[ellipse(bx, by, 1.3, W * 0.38, a, wobble(rng, 0.15))])
        cv.tint(marrow, (204, 150, 126), 0.75)


def top_intestines(cv, at, n, colour=(150, 68, 34), fat=(214, 150, 92)):
    """Braised pork intestine cut in thick, wrinkled, glossy rings."""
    rng = cv.rng
    for x, y in spread(rng, n, at, 21.0):
        r = rng.uniform(11.0, 13.5)
        sq, a = rng.uniform(0.8, 1.0), rng.uniform(0, 3)
        wrinkle = ruffled(rng, 0.1, 11)
        hole = ellipse(x + rng.uniform(-1, 1), y + rng.uniform(-1, 1),
                       r * 0.36, r * sq * 0.34, a, wobble(rng, 0.2), n=28)
        m = cv.mask(fill=[ellipse(x, y, r, r * sq, a, wrinkle, n=64)], holes=[hole])
        c = np.array(colour) * rng.uniform(0.85, 1.12)
        cv.blob(m, tuple(c), relief=2.6, gloss=0.8, shine=22, shadow=0.7, texture=0.15)
        cv.tint(m, fat, np.clip(0.5 * cv.cloud + 0.2 * cv.grain, 0, 0.3))
        folds = []
        for k in range(10):
            t = a + k * 2 * math.pi / 10 + rng.normal(0, 0.1)
            folds.append([(x + math.cos(t) * r * 0.5, y + math.sin(t) * r * sq * 0.5),
                          (x + math.cos(t) * r * 0.95, y + math.sin(t) * r * sq * 0.95)])
        cv.tint(cv.mask(lines=folds, width=0.5), (90, 35, 18), 0.3)


def top_cucumber(cv, at, n, flesh=(200, 226, 156), skin=(44, 104, 38), angle=0.6):
    rng = cv.rng
    for x, y in scatter(rng, n, at):
        a = angle + rng.normal(0, 0.35)
        L, W = rng.uniform(14, 20), rng.uniform(1.2, 1.6)
        m = cv.mask(fill=[superellipse(x, y, L, W, a, 6.0)])
        cv.blob(m, flesh, relief=0.6, gloss=0.5, shadow=0.45, texture=0.06)
        ox, oy = -math.sin(a) * W * 0.6, math.cos(a) * W * 0.6
        cv.tint(cv.mask(fill=[superellipse(x + ox, y + oy, L, W * 0.45, a, 6.0)]), skin, 0.9)


def top_oil(cv, at, n, colour=(206, 52, 16), lines=0):
    """Spoonfuls of chilli oil; optionally drizzled in streaks."""
    rng = cv.rng
    for x, y in scatter(rng, n, at):
        r = rng.uniform(3.0, 7.0)
        m = cv.mask(fill=[ellipse(x, y, r, r * 0.75, rng.uniform(0, 3), wobble(rng, 0.35))])
        cv.blob(m, colour, relief=1.0, gloss=0.8, shine=45, shadow=0.1,
                texture=0.1, opacity=0.6)
    for x, y in scatter(rng, lines, at):
        pts = polyline(x, y, rng.uniform(0, 2 * np.pi), rng.uniform(25, 45), 1.5,
                       bend=rng.normal(0, 1.5), wave=3, wavelength=30)
        m = cv.mask(lines=[pts], width=rng.uniform(1.6, 2.6))
        cv.blob(m, colour, relief=0.7, gloss=0.8, shine=45, shadow=0.1, opacity=0.7)


def top_flakes(cv, at, n, colour=(130, 16, 8)):
    rng = cv.rng
    for x, y in scatter(rng, n, at):
        if rng.random() < 0.25:
            # a chilli seed
            m = cv.mask(fill=[ellipse(x, y, 0.7, 0.55, rng.uniform(0, 3), n=12)])
            cv.blob(m, (232, 196, 120), relief=0.3, gloss=0.3, shadow=0.2)
        else:
            m = cv.mask(fill=[chip(rng, x, y, rng.uniform(1.0, 2.0), rng.integers(4, 7), 0.6)])
            c = np.array(colour) * rng.uniform(0.7, 1.3)
            cv.blob(m, tuple(np.clip(c, 0, 255)), relief=0.4, gloss=0.6, shadow=0.3,
                    texture=0.1)


def top_sesame(cv, at, n, colour=(238, 222, 186)):
    rng = cv.rng
    for x, y in scatter(rng, n, at):
        m = cv.mask(fill=[ellipse(x, y, 1.3, 0.75, rng.uniform(0, 3), n=14)])
        cv.blob(m, colour, relief=0.35, gloss=0.35, shadow=0.25)


TOPPINGS = {
    "peas": top_peas, "mince": top_mince, "beef": top_beef, "greens": top_greens,
    "peanuts": top_peanuts, "whole_peanuts": top_whole_peanuts,
    "soybeans": top_soybeans, "scallions": top_scallions,
    "coriander": top_coriander, "ribs": top_ribs, "intestines": top_intestines,
    "cucumber": top_cucumber, "oil": top_oil, "flakes": top_flakes,
    "sesame": top_sesame,
}


# ------------------------------------------------------------------ dishes

RED_OIL = (224, 78, 26)
NOODLE = (240, 204, 124)     # alkaline wheat noodles

# What makes each dish itself.  Geometry is in output pixels; the bowl sits
# at (100, 99).  Toppings are painted in order, later ones on top.
DISHES = {
    "wanzamian": dict(
        seed=101,
        table=dict(kind="wood", dark=(112, 70, 38), light=(176, 124, 74)),
        bowl=dict(R=87, rim=7, wall=9, glaze=(246, 244, 238), deco="lines",
                  ink=(38, 72, 150), rings=((83.5, 0.55), (81.8, 0.3), (71.5, 0.9))),
        broth=dict(base=(198, 52, 22), deep=(120, 22, 10), oil=RED_OIL),
        noodles=dict(colour=NOODLE, count=120, width=2.8, heap=(100, 100, 54),
                     coat=RED_OIL, coat_amount=0.4),
        toppings=[
            ("mince", dict(at=(86, 90, 0, 24, 0, 360), n=90)),
            ("peas", dict(at=(119, 112, 0, 18, 0, 360), n=24)),
            ("scallions", dict(at=(100, 100, 0, 60, 0, 360), n=24)),
            ("flakes", dict(at=(100, 100, 20, 66, 0, 360), n=40)),
        ]),
    "niuroumian": dict(
        seed=202,
        table=dict(kind="bamboo", colour=(214, 184, 122)),
        bowl=dict(R=88, rim=9, wall=8, glaze=(104, 62, 38), deco="speckle",
                  lip=(186, 128, 76), gloss=0.55),
        broth=dict(base=(168, 38, 16), deep=(92, 16, 8), oil=(214, 70, 22)),
        noodles=dict(colour=NOODLE, count=110, width=2.9, heap=(100, 102, 52),
                     coat=RED_OIL, coat_amount=0.45),
        toppings=[
            ("greens", dict(at=(140, 76, 0, 6, 0, 360), n=2, angle=-1.1)),
            ("beef", dict(at=(98, 100, 4, 30, 0, 360), n=6)),
            ("scallions", dict(at=(100, 100, 0, 62, 0, 360), n=26)),
            ("coriander", dict(at=(72, 128, 0, 8, 0, 360), n=3)),
            ("flakes", dict(at=(100, 100, 30, 66, 0, 360), n=30)),
        ]),
    "xiaomian": dict(
        seed=303,
        table=dict(kind="wood", dark=(58, 36, 24), light=(104, 68, 44), plank=80.0),
        bowl=dict(R=86, rim=8, wall=8, glaze=(244, 246, 248), deco="dots",
                  ink=(34, 64, 160), repeat=22, rings=((85.2, 0.35), (79.0, 0.35))),
        broth=dict(base=(210, 44, 18), deep=(136, 20, 8), oil=(236, 92, 28), drops=60),
        noodles=dict(colour=NOODLE, count=130, width=2.6, heap=(94, 94, 54),
                     coat=RED_OIL, coat_amount=0.5),
        toppings=[
            ("greens", dict(at=(84, 84, 0, 10, 0, 360), n=3)),
            ("peanuts", dict(at=(134, 126, 0, 13, 0, 360), n=55)),
            ("scallions", dict(at=(108, 106, 0, 36, 0, 360), n=36)),
            ("sesame", dict(at=(100, 100, 0, 60, 0, 360), n=40)),
            ("flakes", dict(at=(100, 100, 0, 66, 0, 360), n=80)),
        ]),
    "zajiangmian": dict(
        seed=404,
        table=dict(kind="slate", colour=(74, 78, 86)),
        bowl=dict(R=86, rim=7, wall=9, glaze=(170, 200, 172), deco="crackle",
                  gloss=0.6),
        broth=dict(base=(160, 72, 36), deep=(104, 40, 18), oil=(206, 104, 48),
                   opacity=0.85),
        noodles=dict(colour=NOODLE, count=150, width=2.8, heap=(100, 100, 62),
                     sink=0.22),
        toppings=[
            ("mince", dict(at=(100, 98, 0, 36, 0, 360), n=260,
                           colour=(118, 66, 36), sauce=(96, 48, 22))),
            ("scallions", dict(at=(100, 98, 0, 36, 0, 360), n=20)),
            ("greens", dict(at=(128, 122, 0, 4, 0, 360), n=2, angle=0.5)),
        ]),
    "paigumian": dict(
        seed=505,
        table=dict(kind="marble", base=(236, 234, 230), vein=(150, 150, 156)),
        bowl=dict(R=87, rim=8, wall=9, glaze=(248, 246, 240), deco="band",
                  ink=(168, 30, 28), trim=(212, 170, 70)),
        broth=dict(base=(214, 150, 72), deep=(168, 100, 40), oil=(236, 120, 40),
                   opacity=0.78, drops=55),
        noodles=dict(colour=NOODLE, count=120, width=2.8, heap=(100, 100, 54)),
        toppings=[
            ("ribs", dict(at=(100, 100, 4, 30, 0, 360), n=5)),
            ("scallions", dict(at=(100, 100, 0, 60, 0, 360), n=30)),
            ("coriander", dict(at=(134, 130, 0, 6, 0, 360), n=3)),
        ]),
    "lianbanmian": dict(
        seed=606,
        table=dict(kind="check", colour=(52, 92, 170)),
        bowl=dict(R=89, rim=9, wall=7, glaze=(250, 250, 248), deco="lines",
                  ink=(40, 40, 44), rings=((87.2, 0.35), (81.5, 0.3))),
        broth=None,
        dressing=dict(base=(170, 48, 20), deep=(110, 26, 10), oil=(214, 70, 22),
                      opacity=1.0, drops=12),
        noodles=dict(colour=(242, 212, 140), count=200, width=2.8, heap=(100, 100, 74),
                     coat=(214, 120, 40), coat_amount=0.35, sink=0.0),
        toppings=[
            ("oil", dict(at=(100, 100, 10, 60, 0, 360), n=12, lines=6)),
            ("cucumber", dict(at=(106, 94, 0, 16, 0, 360), n=34)),
            ("peanuts", dict(at=(100, 100, 16, 52, 0, 360), n=45)),
            ("scallions", dict(at=(100, 100, 0, 58, 0, 360), n=26)),
            ("sesame", dict(at=(100, 100, 0, 58, 0, 360), n=50)),
            ("flakes", dict(at=(100, 100, 0, 60, 0, 360), n=60)),
        ]),
    "suanlafen": dict(
        seed=707,
        table=dict(kind="wood", dark=(170, 128, 82), light=(222, 184, 132), plank=70.0),
        bowl=dict(R=86, rim=8, wall=9, glaze=(30, 24, 22), deco="hare",
                  streak=(96, 58, 36), lip=(132, 78, 42), gloss=0.8),
        broth=dict(base=(104, 30, 20), deep=(56, 14, 8), oil=(196, 56, 22), drops=50,
                   sheen=0.35),
        noodles=dict(colour=(180, 146, 126), count=130, width=3.0, heap=(100, 100, 58),
                     opacity=0.62, gloss=0.7, wave=0.8),
        toppings=[
            ("whole_peanuts", dict(at=(120, 84, 0, 15, 0, 360), n=16)),
            ("soybeans", dict(at=(82, 118, 0, 13, 0, 360), n=16)),
            ("coriander", dict(at=(100, 96, 0, 18, 0, 360), n=6)),
            ("scallions", dict(at=(100, 100, 0, 58, 0, 360), n=22)),
            ("flakes", dict(at=(100, 100, 0, 64, 0, 360), n=50)),
        ]),
    "feichangmian": dict(
        seed=808,
        table=dict(kind="linen", colour=(138, 150, 126)),
        bowl=dict(R=87, rim=8, wall=9, glaze=(244, 236, 218), deco="band",
                  ink=(30, 92, 86), trim=(206, 168, 80)),
        broth=dict(base=(192, 56, 24), deep=(116, 24, 10), oil=(232, 110, 40)),
        noodles=dict(colour=NOODLE, count=110, width=2.8, heap=(100, 100, 52),
                     coat=RED_OIL, coat_amount=0.4),
        toppings=[
            ("intestines", dict(at=(100, 100, 4, 30, 0, 360), n=6)),
            ("scallions", dict(at=(100, 100, 0, 60, 0, 360), n=30)),
            ("coriander", dict(at=(70, 78, 0, 6, 0, 360), n=3)),
            ("flakes", dict(at=(100, 100, 0, 64, 0, 360), n=40)),
        ]),
}


def paint_dish(dish):
    cv = Canvas(200, dish["seed"])
    paint_table(cv, **dish["table"])
    style = dict(dish["bowl"])
    R = style.pop("R")
    Ri = R - style.pop("rim")
    b = Bowl(100.0, 99.0, R, Ri, Ri - style.pop("wall"))
    paint_bowl(cv, b, style)
    noodles = dict(dish["noodles"])
    if dish["broth"] is not None:
        # a few strands lie deeper, seen through the broth
        paint_noodles(cv, b, **dict(noodles, count=noodles["count"] // 3, layers=2,
                                    heap=(b.cx, b.cy, b.Rb), sink=0.0, shadow=0.0,
                                    ambient=0.85))
        paint_broth(cv, b, **dish["broth"])
        noodles.setdefault("broth", dish["broth"]["base"])
    elif "dressing" in dish:
        # cold noodles: only a slick of sauce in the bottom of the bowl
        paint_broth(cv, b, **dish["dressing"])
    paint_noodles(cv, b, **noodles)
    for name, kw in dish["toppings"]:
        TOPPINGS[name](cv, **kw)
    inner_shadow(cv, b)
    # a whisper of grain so flat areas do not look plastic
    cv.rgb *= (1 + 0.025 * cv.grain)[..., None]
    cutout = np.clip(0.5 - rounded_square_sdf(200, 100.0, 22.0) / 1.4, 0, 1)
    return cv.image(cutout)


# -------------------------------------------------------------------- icon

IconBowl = namedtuple("IconBowl", "cx top rx ry depth")
ICON_BOWL = IconBowl(cx=64.0, top=70.0, rx=44.0, ry=12.0, depth=36.0)
ICON_STEAM_BASE, ICON_STEAM_TOP = 56.0, 8.0
# What desktops and the Windows shell ask for, up to the largest the icon is drawn at.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def ellipse_cover(cv, cx, cy, rx, ry):
    """Anti-aliased coverage of an axis-aligned ellipse, and its radius field."""
    d = np.hypot((cv.x - cx) / rx, (cv.y - cy) / ry)
    return np.clip((1 - d) * ry * SS + 0.5, 0, 1), d


def icon_badge(cv, inset=6.0, radius=26.0):
    n = cv.n
    sdf = rounded_square_sdf(n, n / 2 - inset * SS, radius * SS) / SS
    badge = np.clip(0.5 - sdf * SS, 0, 1)
    cv.over((60, 20, 0), np.roll(blur(badge, 3 * SS), 3 * SS, 0) * 0.45)
    body = lerp(rgb((255, 208, 72)), rgb((242, 118, 30)),
                np.clip((cv.y - inset) / (cv.size - 2 * inset), 0, 1)[..., None])
    body *= (1 + 0.08 * smoothstep(70, 0, cv.dist(40, 30)))[..., None]
    cv.blob(Mask(badge, cv.full), body, relief=3.0, gloss=0.35, shine=30,
            ambient=0.6, shadow=0.0, texture=0.0)


def icon_bowl_body(cv, b):
    """The bowl seen from the side: a deep half-ellipse on a small foot,
    with a red band that follows its curve."""
    u = np.clip((cv.x - b.cx) / b.rx, -1, 1)
    front = b.top + b.ry * np.sqrt(1 - u * u)
    bottom = b.top + b.depth * np.sqrt(1 - u * u)
    body = cv.disc(np.abs(cv.x - b.cx), b.rx) * \
        np.clip((bottom - cv.y) * SS + 0.5, 0, 1) * np.clip((cv.y - b.top) * SS + 0.5, 0, 1)
    foot = cv.mask(fill=[superellipse(b.cx, b.top + b.depth + 1.0, 15, 5, 0, 4)])
    cv.blob(foot, (226, 220, 210), relief=1.0, gloss=0.4, shadow=0.3, texture=0)
    ny = 0.45 * np.clip((cv.y - b.top) / b.depth, 0, 1)
    nz = np.sqrt(np.clip(1 - u * u - ny * ny, 0.02, 1))
    shade, highlight = shade_normals(u, ny, nz, 0.45, 40)
    height = np.maximum(bottom - front, 1e-3)
    v = (cv.y - front) / height
    col = np.empty((cv.n, cv.n, 3), np.float32)
    col[:] = rgb((250, 248, 242))
    band = np.clip(np.minimum(v - 0.16, 0.36 - v) * height * SS + 0.5, 0, 1)
    col = lerp(col, rgb((196, 32, 28)), band[..., None])
    for at in (0.1, 0.42):
        line = np.clip((0.5 - np.abs(v - at) * height) * SS + 0.5, 0, 1)
        col = lerp(col, rgb((214, 170, 60)), line[..., None])
    col = col * shade[..., None] + (0.7 * highlight)[..., None]
    cv.over((70, 25, 0), np.roll(blur(body, 2.5 * SS), (3 * SS, SS), (0, 1)) * 0.35)
    cv.over(np.clip(col, 0, 1), body)


def icon_bowl_mouth(cv, b):
    """Rim, the far inside wall, and red broth with noodles and scallion."""
    rng = cv.rng
    rim, _ = ellipse_cover(cv, b.cx, b.top, b.rx, b.ry)
    cv.over((244, 240, 232), rim)
    wall, _ = ellipse_cover(cv, b.cx, b.top, b.rx - 3.5, b.ry - 2.2)
    shade = np.clip((cv.y - b.top + b.ry) / (2 * b.ry), 0, 1)[..., None]
    cv.over(lerp(rgb((170, 160, 150)), rgb((236, 230, 220)), shade), wall)
    bx, by, brx, bry = icon_broth(b)
    broth, d = ellipse_cover(cv, bx, by, brx, bry)
    cv.over(lerp(rgb((222, 62, 24)), rgb((150, 24, 10)), np.clip(d, 0, 1)[..., None] ** 2),
            broth)
    for pts in icon_noodle_lines(rng, b):
        cv.blob(cv.mask(lines=[pts], width=2.2), (244, 168, 84), relief=0.8, gloss=0.5,
                shadow=0.5, opacity=broth)
    for x, y in icon_scallions(b):
        cv.blob(cv.mask(fill=[ellipse(x, y, 2.4, 1.4, 0.2)],
                        holes=[ellipse(x, y, 1.1, 0.6, 0.2)]), (70, 160, 50),
                relief=0.5, gloss=0.4, shadow=0.3)
    glint = smoothstep(0.9, 0.2, np.hypot((cv.x - bx + 16) / 9, (cv.y - by + 2) / 2.5))
    cv.over((255, 240, 220), glint * broth * 0.5)


def icon_broth(b):
    """Centre and radii of the broth's surface inside the bowl's mouth."""
    return b.cx, b.top + 1.8, b.rx - 5.5, b.ry - 4.6


def icon_noodle_lines(rng, b):
    bx, by, brx, bry = icon_broth(b)
    return [polyline(bx - brx * 0.85, by - bry * 0.5 + k * bry * 0.16, rng.normal(0, 0.05),
                     brx * 1.7, 1.0, wave=1.0, wavelength=rng.uniform(9, 14),
                     phase=rng.uniform(0, 6)) for k in range(7)]


def icon_scallions(b):
    bx, by, _, _ = icon_broth(b)
    return ((bx - 16, by + 1), (bx + 12, by - 2), (bx - 2, by + 3), (bx + 24, by + 2))


def icon_chopstick_lines():
    return [[(30 + off, 50 - off * 0.3), (116 + off * 0.6, 78 - off)] for off in (0.0, 4.5)]


def icon_steam_lines(base=ICON_STEAM_BASE):
    return [polyline(x0, base - 2 * (k % 2), -math.pi / 2, base - 16, 1.0, wave=3.2,
                     wavelength=22, phase=k * 2.0) for k, x0 in enumerate((46.0, 64.0, 82.0))]


def icon_chopsticks(cv):
    for stick in icon_chopstick_lines():
        cv.blob(cv.mask(lines=[stick], width=3.4), (128, 56, 32), relief=1.2, gloss=0.6,
                shadow=0.5, texture=0.05)


def icon_steam(cv, base=ICON_STEAM_BASE, top=ICON_STEAM_TOP):
    for pts in icon_steam_lines(base):
        m = cv.mask(lines=[pts], width=5.0)
        y = cv.y[m.sl]
        # thins out as it rises, and starts just above the broth
        a = blur(m.a, 1.3 * SS) * smoothstep(top, 40, y) * smoothstep(base + 2, 44, y)
        cv.over((255, 255, 255), np.clip(a * 0.95, 0, 1), m.sl)


def paint_icon():
    """A steaming bowl of red noodles on an orange badge, designed at 128 x 128
    and reduced from the one painting to every size."""
    cv = Canvas(128, 909, opaque=False)
    icon_badge(cv)
    icon_bowl_body(cv, ICON_BOWL)
    icon_bowl_mouth(cv, ICON_BOWL)
    icon_chopsticks(cv)
    icon_steam(cv)
    return {size: cv.image(size=size) for size in ICON_SIZES}


def svg_path(pts):
    return "M" + " L".join("%.2f,%.2f" % (x, y) for x, y in pts)


def svg_colour(c):
    return "#%02x%02x%02x" % tuple(c)


def svg_band(b, v0, v1):
    """The part of the bowl's side between two heights v (0 at the rim's
    front, 1 at the bottom), bounded by the ellipses of those heights."""
    r0, r1 = b.ry + v0 * (b.depth - b.ry), b.ry + v1 * (b.depth - b.ry)
    x0, x1 = b.cx - b.rx, b.cx + b.rx
    return ("M%.2f,%.2f A%.2f,%.2f 0 0 0 %.2f,%.2f A%.2f,%.2f 0 0 1 %.2f,%.2f Z"
            % (x0, b.top, b.rx, r1, x1, b.top, b.rx, r0, x0, b.top))


def svg_bowl(b):
    bx, by, brx, bry = icon_broth(b)
    parts = [
        '<ellipse cx="%.1f" cy="%.1f" rx="15" ry="5" fill="#e2dcd2"/>' % (b.cx, b.top + b.depth + 1),
        '<path d="%s" fill="#faf8f2"/>' % svg_band(b, 0, 1),
        '<path d="%s" fill="#c4201c"/>' % svg_band(b, 0.16, 0.36),
    ]
    for at in (0.1, 0.42):
        parts.append('<path d="%s" fill="#d6aa3c"/>' % svg_band(b, at - 0.02, at + 0.02))
    parts += [
        '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#f4f0e8"/>' % (b.cx, b.top, b.rx, b.ry),
        '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#wall)"/>'
        % (b.cx, b.top, b.rx - 3.5, b.ry - 2.2),
        '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#broth)"/>' % (bx, by, brx, bry),
        '<g clip-path="url(#surface)" fill="none" stroke="#f4a854" stroke-width="2.2" '
        'stroke-linecap="round">',
    ]
    rng = np.random.default_rng(909)
    parts += ['<path d="%s"/>' % svg_path(pts[::3]) for pts in icon_noodle_lines(rng, b)]
    parts.append('</g>')
    parts += ['<ellipse cx="%.1f" cy="%.1f" rx="1.8" ry="1.0" fill="none" stroke="#46a032" '
              'stroke-width="1.2"/>' % (x, y) for x, y in icon_scallions(b)]
    return parts


def icon_svg():
    """The icon as shapes, for any size: the same badge, bowl, chopsticks and
    steam as the painted one, with flat fills and gradients for its shading."""
    b = ICON_BOWL
    bx, by, brx, bry = icon_broth(b)
    defs = [
        '<linearGradient id="badge" x1="0" y1="6" x2="0" y2="122" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#ffd048"/><stop offset="1" stop-color="#f2761e"/></linearGradient>',
        '<linearGradient id="wall" x1="0" y1="%.1f" x2="0" y2="%.1f" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#aaa096"/><stop offset="1" stop-color="#ece6dc"/></linearGradient>'
        % (b.top - b.ry, b.top + b.ry),
        '<radialGradient id="broth"><stop offset="0" stop-color="#de3e18"/>'
        '<stop offset="1" stop-color="#96180a"/></radialGradient>',
        '<linearGradient id="steam" x1="0" y1="%.1f" x2="0" y2="%.1f" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#fff" stop-opacity="0"/><stop offset="0.6" stop-color="#fff" '
        'stop-opacity="0.9"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>'
        % (ICON_STEAM_TOP, ICON_STEAM_BASE + 2),
        '<clipPath id="surface"><ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f"/></clipPath>'
        % (bx, by, brx, bry),
        '<filter id="soft"><feGaussianBlur stdDeviation="2.5"/></filter>',
    ]
    body = ['<rect x="6" y="9" width="116" height="116" rx="26" fill="#3c1400" opacity="0.45" '
            'filter="url(#soft)"/>',
            '<rect x="6" y="6" width="116" height="116" rx="26" fill="url(#badge)"/>']
    body += svg_bowl(b)
    body += ['<path d="%s" stroke="#803820" stroke-width="3.4" stroke-linecap="round"/>' % svg_path(s)
             for s in icon_chopstick_lines()]
    body += ['<path d="%s" fill="none" stroke="url(#steam)" stroke-width="5" stroke-linecap="round"/>'
             % svg_path(pts[::4]) for pts in icon_steam_lines()]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            '<defs>\n%s\n</defs>\n%s\n</svg>\n' % ("\n".join(defs), "\n".join(body)))


# ------------------------------------------------------------------ cursor

# The link hand, one character a pixel: '#' black, 'o' white, '.' clear.
# The index fingertip's top edge is row 1, centred on column 6.
HAND = """
......................
.....###..............
....#ooo#.............
....#ooo#.............
....#ooo#.............
....#ooo#.............
....#ooo#.............
....#ooo####..........
....#ooo#ooo###.......
....#ooo#ooo#oo###....
##..#ooo#ooo#oo#oo#...
#o#.#ooo#ooo#oo#oo#...
#oo##ooo#ooo#oo#oo#...
#ooo#ooooooooooooo#...
.#ooo#oooooooooooo#...
.#oooo#ooooooooooo#...
..#ooooooooooooooo#...
..#oooooooooooooo#....
...#ooooooooooooo#....
....#oooooooooooo#....
....#ooooooooooo#.....
....#ooooooooooo#.....
....#############.....
"""
HOTSPOT = (6, 1)


def hand_pixels():
    rows = HAND.strip("\n").split("\n")
    grid = [["."] * 32 for _ in range(32)]
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            grid[y][x] = ch
    return grid


def cur_bytes():
    """32x32 monochrome cursor: XOR plane then AND plane, rows bottom-up."""
    grid = hand_pixels()

    def plane(bit):
        out = bytearray()
        for y in range(31, -1, -1):
            v = 0
            for x in range(32):
                v = (v << 1) | bit(grid[y][x])
            out += struct.pack(">I", v)   # leftmost pixel is the high bit
        return bytes(out)
    xor = plane(lambda c: 1 if c == "o" else 0)
    and_ = plane(lambda c: 0 if c in "#o" else 1)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, len(xor) + len(and_),
                         0, 0, 0, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = header + palette + xor + and_
    entry = struct.pack("<BBBBHHII", 32, 32, 2, 0, HOTSPOT[0], HOTSPOT[1], len(image), 22)
    return struct.pack("<HHH", 0, 2, 1) + entry + image


def dib_image(img):
    """One 32-bit icon image with its (mostly unused) AND mask."""
    w, h = img.size
    px = np.asarray(img, np.uint8)
    bgra = px[::-1, :, [2, 1, 0, 3]].copy()
    bgra[bgra[..., 3] == 0] = 0
    mask_rows = []
    stride = ((w + 31) // 32) * 4
    for y in range(h - 1, -1, -1):
        bits = np.packbits(px[y, :, 3] == 0)
        mask_rows.append(bits.tobytes().ljust(stride, b"\0"))
    data = bgra.tobytes() + b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(data), 0, 0, 0, 0)
    return header + data


def png_image(img):
    out = io.BytesIO()
    img.save(out, "PNG", optimize=True)
    return out.getvalue()


def ico_bytes(images):
    """Every size in one icon file, smallest first; the 256 px image as PNG,
    as the Windows shell keeps it, the others as bitmaps."""
    sizes = sorted(images)
    blobs = [png_image(images[s]) if s >= 256 else dib_image(images[s]) for s in sizes]
    offset = 6 + 16 * len(sizes)
    entries = b""
    for size, blob in zip(sizes, blobs):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    return struct.pack("<HHH", 0, 1, len(sizes)) + entries + b"".join(blobs)


# -------------------------------------------------------------------- main

def save_png(img, name):
    img.save(os.path.join(OUT_DIR, name), optimize=True)


def main():
    for name, dish in DISHES.items():
        save_png(paint_dish(dish), "dish_%s.png" % name)
    icons = paint_icon()
    for size, img in icons.items():
        save_png(img, "program_%d.png" % size)
    with open(os.path.join(OUT_DIR, "program.ico"), "wb") as f:
        f.write(ico_bytes(icons))
    with open(os.path.join(OUT_DIR, "program.svg"), "w", encoding="utf-8") as f:
        f.write(icon_svg())
    with open(os.path.join(OUT_DIR, "hand.cur"), "wb") as f:
        f.write(cur_bytes())


if __name__ == "__main__":
    main()
