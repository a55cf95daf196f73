"""Trains the shipped classifier and writes the three models of the on-device classifier.

    make_models.py <labels.txt> <train samples> <held-out samples> <hand-drawn samples>
                   <mouse-drawn samples> <mouse-drawn folder> <out folder>

Samples come from scrivora-mlmodels-render: per drawing the 32 x 32 ink map (the maximum of
each 8 x 8 block of 1 - mean channel / 255 of the game's 256 x 256 picture). The classifier is
a small convolutional network (two 3 x 3 / 5 x 5 convolutions with max pooling, then two dense
layers) trained with a fixed seed on the CPU; its ONNX graph starts with the ink map itself, so
it takes the full [1, 256, 256, 3] picture (values 0 to 255, white 255, channels last) and
uses only operators OpenCV's dnn module reads (Transpose, Conv, MaxPool, Relu, Flatten, Gemm,
Softmax). The build prints the accuracy per label on held-out generated drawings and on the
hand-drawn set (drawn by make_hand_drawings.py, never trained on) with the hand-drawn confusion
table, then the verdict on each mouse drawing the ML tablet recorded (the folder's stroke files in
the order the renderer read them, never trained on either), and fails when the hand-drawn
accuracy of the easy labels is under EASY_GOAL. Also written: the decency model (a constant
stand-in: every drawing is decent, out[1] = 0) and the small probe model of the capability
check. Runs on Debian's python3-numpy and python3-onnx.
"""
import os
import struct
import sys
import time

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper
from numpy.lib.stride_tricks import sliding_window_view

SIDE = 256
CHANNELS = 3
POOL = 8  # picture pixels per ink map cell
GRID = SIDE // POOL
CONV1, K1 = 8, 5
CONV2, K2 = 16, 3
HIDDEN = 64
EPOCHS = 12
BATCH = 64
SEED = 20251228
OPSET = 11
EASY_GOAL = 0.85


def read_samples(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"SCVS":
        raise SystemExit(path + " is not a sample file")
    count, labels, features = struct.unpack_from("<III", data, 4)
    if features != GRID * GRID:
        raise SystemExit(path + ": %d features, not %d" % (features, GRID * GRID))
    record = np.dtype([("label", "<u4"), ("x", "<f4", (features,))])
    rows = np.frombuffer(data, dtype=record, count=count, offset=16)
    return rows["x"].reshape(count, GRID, GRID, 1).astype(np.float32), rows["label"].astype(np.int64), labels


def read_labels(path):
    names, easy = [], []
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if line and not line.startswith("#"):
            name, _, kind = line.partition(",")
            names.append(name.strip())
            easy.append(kind.strip() == "easy")
    return names, np.array(easy)


# ---- the network, NHWC in numpy ----

def conv(x, w, b, k):
    """Same-size convolution: x (B, H, W, C), w (C * k * k, F)."""
    p = k // 2
    xp = np.pad(x, ((0, 0), (p, p), (p, p), (0, 0)))
    cols = sliding_window_view(xp, (k, k), axis=(1, 2))  # B, H, W, C, k, k
    n, h, wd = x.shape[:3]
    cols = cols.reshape(n * h * wd, -1)
    return (cols @ w + b).reshape(n, h, wd, -1), cols


def conv_input_grad(g, w, k, shape):
    n, h, wd, c = shape
    p = k // 2
    dcols = (g.reshape(n * h * wd, -1) @ w.T).reshape(n, h, wd, c, k, k)
    dxp = np.zeros((n, h + 2 * p, wd + 2 * p, c), np.float32)
    for i in range(k):
        for j in range(k):
            dxp[:, i:i + h, j:j + wd, :] += dcols[..., i, j]
    return dxp[:, p:p + h, p:p + wd, :]


def pool(x):
    n, h, w, c = x.shape
    return x.reshape(n, h // 2, 2, w // 2, 2, c).max(axis=(2, 4))


def pool_grad(x, y, g):
    up = lambda a: a.repeat(2, axis=1).repeat(2, axis=2)
    return (x == up(y)) * up(g)


def forward(params, x, keep=False):
    w1, b1, w2, b2, w3, b3, w4, b4 = params
    z1, c1 = conv(x, w1, b1, K1)
    a1 = np.maximum(z1, 0)
    p1 = pool(a1)
    z2, c2 = conv(p1, w2, b2, K2)
    a2 = np.maximum(z2, 0)
    p2 = pool(a2)
    f = p2.reshape(len(x), -1)
    h = np.maximum(f @ w3 + b3, 0)
    logits = h @ w4 + b4
    if keep:
        return logits, (c1, z1, a1, p1, c2, z2, a2, p2, f, h)
    return logits


def backward(params, x, cache, g):
    w1, b1, w2, b2, w3, b3, w4, b4 = params
    c1, z1, a1, p1, c2, z2, a2, p2, f, h = cache
    gw4, gb4 = h.T @ g, g.sum(0)
    gh = (g @ w4.T) * (h > 0)
    gw3, gb3 = f.T @ gh, gh.sum(0)
    gp2 = (gh @ w3.T).reshape(p2.shape)
    gz2 = pool_grad(a2, p2, gp2) * (z2 > 0)
    gz2f = gz2.reshape(-1, gz2.shape[-1])
    gw2, gb2 = c2.T @ gz2f, gz2f.sum(0)
    gp1 = conv_input_grad(gz2, w2, K2, p1.shape)
    gz1 = pool_grad(a1, p1, gp1) * (z1 > 0)
    gz1f = gz1.reshape(-1, gz1.shape[-1])
    gw1, gb1 = c1.T @ gz1f, gz1f.sum(0)
    return [gw1, gb1, gw2, gb2, gw3, gb3, gw4, gb4]


def train(x, y, classes):
    rng = np.random.default_rng(SEED)
    he = lambda fan_in, shape: rng.normal(0, np.sqrt(2.0 / fan_in), shape).astype(np.float32)
    flat = (GRID // 4) ** 2 * CONV2
    params = [he(K1 * K1, (K1 * K1, CONV1)), np.zeros(CONV1, np.float32),
              he(CONV1 * K2 * K2, (CONV1 * K2 * K2, CONV2)), np.zeros(CONV2, np.float32),
              he(flat, (flat, HIDDEN)), np.zeros(HIDDEN, np.float32),
              he(HIDDEN, (HIDDEN, classes)), np.zeros(classes, np.float32)]
    m = [np.zeros_like(p) for p in params]
    v = [np.zeros_like(p) for p in params]
    onehot = np.eye(classes, dtype=np.float32)[y]
    beta1, beta2, decay = 0.9, 0.999, 1e-4
    step, n = 0, len(x)
    steps = EPOCHS * ((n + BATCH - 1) // BATCH)
    for _ in range(EPOCHS):
        order = rng.permutation(n)
        for start in range(0, n, BATCH):
            idx = order[start:start + BATCH]
            xb = x[idx]
            # A cell or two of shift: the renderer centres the drawing, a stray stroke does not.
            dx, dy = rng.integers(-1, 2, 2)
            xb = np.roll(xb, (dy, dx), axis=(1, 2))
            logits, cache = forward(params, xb, keep=True)
            logits -= logits.max(axis=1, keepdims=True)
            p = np.exp(logits)
            p /= p.sum(axis=1, keepdims=True)
            grads = backward(params, xb, cache, (p - onehot[idx]) / len(idx))
            step += 1
            lr = 0.002 * 0.5 * (1 + np.cos(np.pi * step / steps))  # cosine decay to 0
            for i, grad in enumerate(grads):
                if i % 2 == 0:
                    grad = grad + decay * params[i]
                m[i] = beta1 * m[i] + (1 - beta1) * grad
                v[i] = beta2 * v[i] + (1 - beta2) * grad * grad
                mh = m[i] / (1 - beta1 ** step)
                vh = v[i] / (1 - beta2 ** step)
                params[i] -= (lr * mh / (np.sqrt(vh) + 1e-8)).astype(np.float32)
    return params


def predict(params, x):
    return np.concatenate([forward(params, x[i:i + 512]).argmax(axis=1) for i in range(0, len(x), 512)])


# ---- the ONNX models ----

def image_input(side=SIDE):
    return helper.make_tensor_value_info("image", TensorProto.FLOAT, [1, side, side, CHANNELS])


def write(model, path):
    onnx.checker.check_model(model)
    onnx.save(model, path)


def classifier_model(params, classes):
    w1, b1, w2, b2, w3, b3, w4, b4 = params
    cells = GRID // 4
    # numpy's dense layer reads the features in (row, column, channel) order, ONNX's Flatten of
    # NCHW in (channel, row, column).
    w3_nchw = w3.reshape(cells, cells, CONV2, HIDDEN).transpose(2, 0, 1, 3).reshape(-1, HIDDEN)
    inits = [
        numpy_helper.from_array(np.full((1, CHANNELS, 1, 1), -1.0 / (255.0 * CHANNELS), np.float32), "InkW"),
        numpy_helper.from_array(np.ones(1, np.float32), "InkB"),
        numpy_helper.from_array(w1.T.reshape(CONV1, 1, K1, K1).copy(), "W1"),
        numpy_helper.from_array(b1, "B1"),
        numpy_helper.from_array(w2.T.reshape(CONV2, CONV1, K2, K2).copy(), "W2"),
        numpy_helper.from_array(b2, "B2"),
        numpy_helper.from_array(w3_nchw.T.copy(), "W3"),
        numpy_helper.from_array(b3, "B3"),
        numpy_helper.from_array(w4.T.copy(), "W4"),
        numpy_helper.from_array(b4, "B4"),
    ]
    p1, p2 = K1 // 2, K2 // 2
    nodes = [
        helper.make_node("Transpose", ["image"], ["nchw"], perm=[0, 3, 1, 2]),
        helper.make_node("Conv", ["nchw", "InkW", "InkB"], ["ink"], kernel_shape=[1, 1]),
        helper.make_node("MaxPool", ["ink"], ["grid"], kernel_shape=[POOL, POOL], strides=[POOL, POOL]),
        helper.make_node("Conv", ["grid", "W1", "B1"], ["z1"], kernel_shape=[K1, K1], pads=[p1] * 4),
        helper.make_node("Relu", ["z1"], ["a1"]),
        helper.make_node("MaxPool", ["a1"], ["m1"], kernel_shape=[2, 2], strides=[2, 2]),
        helper.make_node("Conv", ["m1", "W2", "B2"], ["z2"], kernel_shape=[K2, K2], pads=[p2] * 4),
        helper.make_node("Relu", ["z2"], ["a2"]),
        helper.make_node("MaxPool", ["a2"], ["m2"], kernel_shape=[2, 2], strides=[2, 2]),
        helper.make_node("Flatten", ["m2"], ["flat"], axis=1),
        helper.make_node("Gemm", ["flat", "W3", "B3"], ["hidden"], transB=1),
        helper.make_node("Relu", ["hidden"], ["active"]),
        helper.make_node("Gemm", ["active", "W4", "B4"], ["logits"], transB=1),
        helper.make_node("Softmax", ["logits"], ["scores"], axis=1),
    ]
    out = helper.make_tensor_value_info("scores", TensorProto.FLOAT, [1, classes])
    graph = helper.make_graph(nodes, "classifier", [image_input()], [out], inits)
    return helper.make_model(graph, producer_name="scrivora-mlmodels", opset_imports=[helper.make_opsetid("", OPSET)])


def constant_model(name, values, side=SIDE):
    """Answers `values` whatever the picture: the whole picture pooled, then zero weights."""
    values = np.asarray(values, np.float32)
    inits = [
        numpy_helper.from_array(np.zeros((len(values), CHANNELS), np.float32), "W"),
        numpy_helper.from_array(values, "B"),
    ]
    nodes = [
        helper.make_node("Transpose", ["image"], ["nchw"], perm=[0, 3, 1, 2]),
        helper.make_node("AveragePool", ["nchw"], ["pooled"], kernel_shape=[side, side]),
        helper.make_node("Flatten", ["pooled"], ["flat"], axis=1),
        helper.make_node("Gemm", ["flat", "W", "B"], ["scores"], transB=1),
    ]
    out = helper.make_tensor_value_info("scores", TensorProto.FLOAT, [1, len(values)])
    graph = helper.make_graph(nodes, name, [image_input(side)], [out], inits)
    return helper.make_model(graph, producer_name="scrivora-mlmodels", opset_imports=[helper.make_opsetid("", OPSET)])


# ---- the report ----

def per_label(pred, y, classes):
    return np.array([(pred[y == c] == c).mean() if (y == c).any() else np.nan for c in range(classes)])


def report(names, easy, held_pred, held_y, hand_pred, hand_y):
    classes = len(names)
    held, hand = per_label(held_pred, held_y, classes), per_label(hand_pred, hand_y, classes)
    print("label        kind       generated  hand-drawn")
    for c in range(classes):
        print("%-12s %-10s %9.2f %11.2f" % (names[c], "easy" if easy[c] else "difficult", held[c], hand[c]))
    easy_hand = float((hand_pred == hand_y)[easy[hand_y]].mean())
    difficult_hand = float((hand_pred == hand_y)[~easy[hand_y]].mean())
    print("generated held-out accuracy %.3f (%d drawings); hand-drawn accuracy %.3f (%d drawings): easy %.3f,"
          " difficult %.3f" % ((held_pred == held_y).mean(), len(held_y), (hand_pred == hand_y).mean(),
                               len(hand_y), easy_hand, difficult_hand))
    print("hand-drawn confusion (rows: drawn, columns: judged)")
    short = [n[:5] for n in names]
    print("%-9s" % "" + "".join("%6s" % s for s in short))
    for c in range(classes):
        row = [int(((hand_y == c) & (hand_pred == j)).sum()) for j in range(classes)]
        print("%-9s" % names[c] + "".join("%6s" % (r if r else ".") for r in row))
    return easy_hand


def report_mouse(names, pred, y, folder):
    files = [f[:-4] for f in sorted(os.listdir(folder)) if f.endswith(".txt")]
    if len(files) != len(y):
        raise SystemExit("%d mouse-drawn samples for %d files in %s" % (len(y), len(files), folder))
    print("mouse-drawn accuracy %.3f (%d drawings): %s" % (
        (pred == y).mean(), len(y),
        ", ".join("%s %s" % (f, "right" if p == t else "judged " + names[p]) for f, p, t in zip(files, pred, y))))


def main():
    if len(sys.argv) != 8:
        raise SystemExit(__doc__)
    names, easy = read_labels(sys.argv[1])
    train_x, train_y, classes = read_samples(sys.argv[2])
    held_x, held_y, _ = read_samples(sys.argv[3])
    hand_x, hand_y, _ = read_samples(sys.argv[4])
    mouse_x, mouse_y, _ = read_samples(sys.argv[5])
    if classes != len(names):
        raise SystemExit("the samples have %d labels, the label list %d" % (classes, len(names)))
    began = time.process_time()
    params = train(train_x, train_y, classes)
    print("classifier: %d labels, %d training drawings, trained in %.1f s of CPU"
          % (classes, len(train_y), time.process_time() - began))
    easy_hand = report(names, easy, predict(params, held_x), held_y, predict(params, hand_x), hand_y)
    report_mouse(names, predict(params, mouse_x), mouse_y, sys.argv[6])
    out = sys.argv[7]
    write(classifier_model(params, classes), out + "/classifier.onnx")
    write(constant_model("decency", [1.0, 0.0]), out + "/decency.onnx")
    write(constant_model("probe", [1.0], side=8), out + "/probe.onnx")
    if easy_hand < EASY_GOAL:
        raise SystemExit("the classifier judges %.2f of the hand-drawn easy labels right, under the goal %.2f"
                         % (easy_hand, EASY_GOAL))


if __name__ == "__main__":
    main()
