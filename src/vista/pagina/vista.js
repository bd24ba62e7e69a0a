'use strict';
// The route viewer: the plan and the profiles of one compiled scenario, drawn
// on two canvases from the data that scenario-tool computed (the element
// "dati"). Everything here only draws and answers the pointer; the figures
// come computed. The parts in script/, one concern each, are joined here in
// the order CMakeLists.txt lists them (cmake/embed_view.cmake): one closure.
(function () {
/*PARTI*/
})();
