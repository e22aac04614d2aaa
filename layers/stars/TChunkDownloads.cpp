/*
 * Keeps the single program-wide pointer; installing another replaces it without deleting the old
 * one.
 */
#include "layers/stars/TChunkDownloads.h"

namespace {
TChunkDownloads* sInstalled = nullptr;
}

TChunkDownloads::~TChunkDownloads() = default;

TChunkDownloads* TChunkDownloads::Get() { return sInstalled; }

void TChunkDownloads::Install(TChunkDownloads* downloads) { sInstalled = downloads; }
