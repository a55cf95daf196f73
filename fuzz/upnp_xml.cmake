# Outside bytes as a gateway's device description and SOAP answer (libxml2, DTDs refused).
scrivora_fuzz(NAME upnp_xml SOURCE ${PROJECT_SOURCE_DIR}/fuzz/upnp_xml.cpp LIBS scrivora_transport)
