# HTTP answer header lines and IP address/endpoint texts (platform/web, platform/netio).
scrivora_fuzz(NAME webparsers SOURCE ${PROJECT_SOURCE_DIR}/fuzz/webparsers.cpp
  LIBS scrivora_platform_web scrivora_platform_netio)
