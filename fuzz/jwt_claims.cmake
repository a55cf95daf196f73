# Outside bytes as a JSON web token (the Twitch sign-in's ID token): the claims reader.
scrivora_fuzz(NAME jwt_claims SOURCE ${PROJECT_SOURCE_DIR}/fuzz/jwt_claims.cpp LIBS scrivora_platform_codec)
