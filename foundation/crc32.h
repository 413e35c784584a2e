#pragma once
// The CRC-32 of the .zip format (reflected, polynomial 0xEDB88320).
#include <cstddef>
#include <cstdint>
#include <string_view>

uint32_t zip_crc32(std::string_view bytes);
// Continues a CRC: zip_crc32(a + b) == zip_crc32_update(zip_crc32(a), b).
uint32_t zip_crc32_update(uint32_t crc, const void* data, size_t size);
