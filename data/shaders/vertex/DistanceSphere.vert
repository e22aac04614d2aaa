// DistanceSphere: the vertex stage of fixed-function GL for the distance spheres' shells:
// window positions through the matrices, the vertex colour (the shell's colour, shaded, with
// its opacity as alpha) passed on, and the texture coordinates (s = longitude / 2 pi,
// t = latitude / pi + 0.5) for the grid.
void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
