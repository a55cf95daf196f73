# Model files through the ONNX input and output reader, before any reach the inference runtime.
scrivora_fuzz(NAME inference_onnx SOURCE ${PROJECT_SOURCE_DIR}/fuzz/inference_onnx.cpp LIBS scrivora_platform_inference)
