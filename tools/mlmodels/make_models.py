"""Trains the shipped classifier and writes the three models of the on-device classifier.

    make_models.py <train samples> <held-out samples> <out folder>

Samples come from scrivora-mlmodels-render (16 x 16 block means of the rendered drawings).
The classifier is a small two-layer network trained with a fixed seed on the CPU in a few
seconds; its ONNX graph starts with the same block means, so it takes the full
[1, 256, 256, 3] picture (values 0 to 255, white 255, channels last). Also written: the
decency model (a constant stand-in: every drawing is decent, out[1] = 0) and the small
probe model of the capability check. Runs on Debian's python3-numpy and python3-onnx.
"""
import struct
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

SIDE = 256
BLOCK = 16
CHANNELS = 3
HIDDEN = 64
SEED = 20251228
OPSET = 11


def read_samples(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"SCVS":
        raise SystemExit(path + " is not a sample file")
    count, labels, features = struct.unpack_from("<III", data, 4)
    record = np.dtype([("label", "<u4"), ("x", "<f4", (features,))])
    rows = np.frombuffer(data, dtype=record, count=count, offset=16)
    return rows["x"].astype(np.float32), rows["label"].astype(np.int64), labels


def features(x):
    # Ink is 1, paper 0.
    return 1.0 - x / 255.0


def train(x, y, classes):
    rng = np.random.default_rng(SEED)
    n, d = x.shape
    w1 = rng.normal(0, np.sqrt(2.0 / d), (d, HIDDEN)).astype(np.float32)
    b1 = np.zeros(HIDDEN, np.float32)
    w2 = rng.normal(0, np.sqrt(2.0 / HIDDEN), (HIDDEN, classes)).astype(np.float32)
    b2 = np.zeros(classes, np.float32)
    params = [w1, b1, w2, b2]
    m = [np.zeros_like(p) for p in params]
    v = [np.zeros_like(p) for p in params]
    onehot = np.eye(classes, dtype=np.float32)[y]
    lr, beta1, beta2, decay = 0.003, 0.9, 0.999, 1e-4
    batch = 128
    step = 0
    for _ in range(40):
        order = rng.permutation(n)
        for start in range(0, n, batch):
            idx = order[start:start + batch]
            xb, tb = x[idx], onehot[idx]
            h = np.maximum(xb @ w1 + b1, 0)
            logits = h @ w2 + b2
            logits -= logits.max(axis=1, keepdims=True)
            p = np.exp(logits)
            p /= p.sum(axis=1, keepdims=True)
            g = (p - tb) / len(idx)
            gw2 = h.T @ g + decay * w2
            gb2 = g.sum(axis=0)
            gh = (g @ w2.T) * (h > 0)
            gw1 = xb.T @ gh + decay * w1
            gb1 = gh.sum(axis=0)
            step += 1
            for i, grad in enumerate([gw1, gb1, gw2, gb2]):
                m[i] = beta1 * m[i] + (1 - beta1) * grad
                v[i] = beta2 * v[i] + (1 - beta2) * grad * grad
                mh = m[i] / (1 - beta1 ** step)
                vh = v[i] / (1 - beta2 ** step)
                params[i] -= (lr * mh / (np.sqrt(vh) + 1e-8)).astype(np.float32)
    return params


def predict(params, x):
    w1, b1, w2, b2 = params
    return (np.maximum(x @ w1 + b1, 0) @ w2 + b2).argmax(axis=1)


def image_input():
    return helper.make_tensor_value_info("image", TensorProto.FLOAT, [1, SIDE, SIDE, CHANNELS])


def write(model, path):
    onnx.checker.check_model(model)
    onnx.save(model, path)


def classifier_model(params, classes):
    w1, b1, w2, b2 = params
    # The network was trained on 1 - x / 255; that scale and shift is folded into the first
    # layer so that the graph takes the picture as it is.
    w1_raw = (-w1 / 255.0).astype(np.float32)
    b1_raw = (b1 + w1.sum(axis=0)).astype(np.float32)
    inits = [
        numpy_helper.from_array(w1_raw.T.copy(), "W1"),
        numpy_helper.from_array(b1_raw, "B1"),
        numpy_helper.from_array(w2.T.copy(), "W2"),
        numpy_helper.from_array(b2, "B2"),
    ]
    nodes = [
        helper.make_node("Transpose", ["image"], ["nchw"], perm=[0, 3, 1, 2]),
        helper.make_node("AveragePool", ["nchw"], ["blocks"], kernel_shape=[BLOCK, BLOCK], strides=[BLOCK, BLOCK]),
        helper.make_node("Flatten", ["blocks"], ["flat"], axis=1),
        helper.make_node("Gemm", ["flat", "W1", "B1"], ["hidden"], transB=1),
        helper.make_node("Relu", ["hidden"], ["active"]),
        helper.make_node("Gemm", ["active", "W2", "B2"], ["logits"], transB=1),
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
    inp = helper.make_tensor_value_info("image", TensorProto.FLOAT, [1, side, side, CHANNELS])
    out = helper.make_tensor_value_info("scores", TensorProto.FLOAT, [1, len(values)])
    graph = helper.make_graph(nodes, name, [inp], [out], inits)
    return helper.make_model(graph, producer_name="scrivora-mlmodels", opset_imports=[helper.make_opsetid("", OPSET)])


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    train_x, train_y, classes = read_samples(sys.argv[1])
    test_x, test_y, _ = read_samples(sys.argv[2])
    params = train(features(train_x), train_y, classes)
    train_acc = float((predict(params, features(train_x)) == train_y).mean())
    test_acc = float((predict(params, features(test_x)) == test_y).mean())
    print("classifier: %d labels, %d training drawings, training accuracy %.3f, held-out accuracy %.3f (%d drawings)"
          % (classes, len(train_y), train_acc, test_acc, len(test_y)))
    out = sys.argv[3]
    write(classifier_model(params, classes), out + "/classifier.onnx")
    write(constant_model("decency", [1.0, 0.0]), out + "/decency.onnx")
    write(constant_model("probe", [1.0], side=8), out + "/probe.onnx")


if __name__ == "__main__":
    main()
