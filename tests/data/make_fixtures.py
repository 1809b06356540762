#!/usr/bin/env python3
"""Writes the byte-exact fixture folders under tests/data. Run from anywhere; re-running gives
the same bytes. Values are written in the program's print form of numbers."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def num(v):
    if isinstance(v, float) and v.is_integer():
        v = int(v)
    s = ('%.7g' % v) if isinstance(v, float) else str(v)
    neg = s.startswith('-')
    s = s.lstrip('-')
    if s.startswith('0.'):
        s = s[1:]
    return ('-' if neg else ' ') + s + ' '


def write(folder, name, lines, raw=None):
    path = os.path.join(HERE, folder)
    os.makedirs(path, exist_ok=True)
    data = raw if raw is not None else b''.join(l.encode('cp932') + b'\r\n' for l in lines)
    with open(os.path.join(path, name), 'wb') as f:
        f.write(data)


def pay(name, kind, base, over, early, late):
    field = (name[:4] + '・' * 6)[:6]
    kind = (kind + '　')[:3]
    return f'{field}{kind}　{base:06d}　{over:04d}　{early:04d}　{late:04d}'


def times_with(periods):
    t = [0.0] * 896
    for (y, n, k), (s, e) in periods.items():
        i = y * 64 + n * 4 + (k - 1)
        t[i], t[i + 448] = s, e
    return t


def state(folder, members, pays, bands, date, names, times, opt, teate, buai):
    write(folder, 'mem.dat', [num(len(members))] + members)
    write(folder, 'jyoho.dat', [num(b) for b in bands] + [num(len(members))] + pays)
    write(folder, 'day.dat', [num(v) for v in date])
    write(folder, 'yobimem.dat', names)
    write(folder, 'time.dat', [num(t) for t in times])
    write(folder, 'opt.dat', opt)
    write(folder, 'teabua.dat', [num(a) + num(b) for a, b in zip(teate, buai)])


# base: a small, valid week of three members whose names need the Japanese code page.
members = ['山田～花子', '佐藤１', 'ﾀﾅｶ']
pays = [pay('山田～花', '時給', 1000, 1250, 1100, 1300),
        pay('佐藤１', '日給', 8000, 1250, 0, 0),
        pay('ﾀﾅｶ', '固定給', 200000, 0, 0, 0)]
names = [''] * 112
names[0] = '山田～花子'
names[8] = '佐藤１'
names[16 + 2] = 'ﾀﾅｶ'
names[111] = '鈴木―一郎・二'
times = times_with({(0, 0, 1): (7.5, 16.0), (0, 8, 1): (-1.0, 6.0), (0, 8, 2): (22.0, 25.0),
                    (1, 2, 1): (7.5, 16.0), (6, 15, 4): (20.0, 25.0), (2, 3, 1): (10.0, 10.25)})
opt = [num(6.0), num(1), num(1), num(0), num(2), num(2), num(0), num(4), num(4), num(4), num(4),
       '0001.50', '0000.00', '-0002.25', '0000.00', '0000.00', '0000.00', num(-100.0),
       num(5000.0)] + [num(0)] * 6
teate = [0.0] * 112
buai = [0.0] * 112
teate[0], buai[0] = 1000.0, 5000.0
teate[8], buai[8] = 0.5, 999999.0
state('base', members, pays, [8.0, 1.25, 6.0, 8.0, 22.0, 6.0], [2009, 4, 19], names, times, opt,
      teate, buai)

# full: 30 members and every period of the week set, for the load benchmark.
members30 = [f'メンバー{i:02d}' for i in range(1, 31)]
pays30 = [pay(m[-4:], '時給', 1000 + i, 1250, 1100, 1300) for i, m in enumerate(members30)]
names30 = [members30[i % 30] for i in range(112)]
full_times = [0.0] * 896
for slot in range(112):
    for k in range(4):
        i = slot * 4 + k
        full_times[i], full_times[i + 448] = k * 6.0, k * 6.0 + 5.75
state('full', members30, pays30, [7.5, 1.3, 5.0, 7.0, 22.0, 5.0], [2026, 12, 6], names30,
      full_times, opt, [float(i) for i in range(112)], [float(i * 1000) for i in range(112)])

# startup/<case>: files that replace the base ones for one start-up case.
S = 'startup/'
write(S + 'day_short', 'day.dat', [num(2009), num(4)])
write(S + 'day_rollover', 'day.dat', [num(2009), num(13), num(3)])
write(S + 'yobimem_short', 'yobimem.dat', ['甲', '', '乙'])
write(S + 'mem_empty', 'mem.dat', [], raw=b'')
write(S + 'mem_zero', 'mem.dat', [num(0)])
write(S + 'mem_names_short', 'mem.dat', [num(3), '山田～花子'])
write(S + 'mem_count_negative', 'mem.dat', [num(-5), '甲'])
write(S + 'mem_count_huge', 'mem.dat', [num(9999)] + [f'人{i}' for i in range(40)])
write(S + 'mem_count_40', 'mem.dat', [num(40)] + [f'人{i}' for i in range(40)])
write(S + 'mem_count_40', 'jyoho.dat', [num(b) for b in [8.0, 1.25, 6.0, 8.0, 22.0, 6.0]] +
      [num(40)] + [pay(f'人{i}', '時給', 900 + i, 0, 0, 0) for i in range(40)])
write(S + 'jyoho_line7_zero', 'jyoho.dat', [num(b) for b in [6.0, 2.0, 5.0, 7.0, 21.0, 5.0]] +
      [num(0)] + pays)
write(S + 'jyoho_bands_bad', 'jyoho.dat', [num(b) for b in [4.5, 30.0, 7.0, 5.0, 12.0, 15.0]] +
      [num(3)] + pays)
write(S + 'jyoho_quarter_bands', 'jyoho.dat', [num(b) for b in [8.0, 1.25, 12.25, 12.75, 6.5, 10.75]] +
      [num(3)] + pays)
write(S + 'jyoho_short', 'jyoho.dat', [num(7.0), num(2.0), num(13.0)])
write(S + 'time_895', 'time.dat', [num(7.5)] * 895)
bad = times_with({(0, 0, 1): (-1.0, 25.0), (0, 0, 2): (24.0, 24.0), (0, 0, 3): (3.0, 25.5),
                  (0, 0, 4): (10.0, 8.0), (1, 0, 1): (-1.5, 4.0), (1, 0, 2): (0.0, 24.0)})
write(S + 'time_repair', 'time.dat', [num(t) for t in bad])
write(S + 'opt_19_lines', 'opt.dat', opt[:19])
write(S + 'teabua_clamped', 'teabua.dat',
      [num(120000.0) + num(2000000.0)] + [num(0) + num(0)] * 111)
write(S + 'teabua_short', 'teabua.dat', [num(5.0) + num(6.0)] * 10)
write(S + 'garbage', 'time.dat', [], raw=bytes(range(256)) * 40)
write(S + 'garbage', 'yobimem.dat', [], raw=b'\x81\x20\xff\xfe\x82' * 100 + b'\r\n')
