#pragma once
// The internet object's part of the start-up: made right after the edition profile is read,
// unless the edition is a render machine of the dome network, which has none (every caller
// then treats internet use as absent).

class TProduct;

// Makes gInternetConnection for the edition (leaves it null on a render machine) and lets a
// finished background download redraw the sky views.
void MakeInternetConnection(const TProduct& product);
